#!/usr/bin/env python3
"""Checks that every include of the suite's code points down its floors.

    scripts/include-floors.py [ROOT]

Floors, lowest first: platform/core; platform/widgets; common and common/buslib (one floor:
the bus interface takes common's data blocks); common/ui; the programs. A program sees
its own folder and the shared floors, never another program's folder. qlnkcom/ sees only
itself. Prints each include that points elsewhere, with its file and line, and exits 1.
"""
import os
import re
import sys

PROGRAMS = ('editor', 'cmdtool', 'viewer')
COMMON = ('platform/core', 'common', 'common/buslib')
# Folder -> the folders its files may include (its own folder always included).
ALLOWED = {
    'platform/core': ('platform/core',),
    'platform/widgets': ('platform/core', 'platform/widgets'),
    'common': COMMON,
    'common/buslib': COMMON,
    'common/ui': COMMON + ('platform/widgets', 'common/ui'),
    'qlnkcom': ('qlnkcom',),
}
for program in PROGRAMS:
    ALLOWED[program] = COMMON + ('platform/widgets', 'common/ui', program)

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def floor(path):
    """The folder whose rule a file follows: a program's subfolders follow the program."""
    top = path.split('/', 1)[0]
    if top in PROGRAMS or top == 'qlnkcom':
        return top
    return os.path.dirname(path)


def resolve(root, source, name):
    """The included file relative to ROOT, as the compiler finds it, or None."""
    for candidate in (os.path.join(os.path.dirname(source), name), name):
        candidate = os.path.normpath(candidate)
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def sources(root):
    for top in ('platform', 'common', 'qlnkcom') + PROGRAMS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for f in sorted(files):
                if f.endswith(('.cpp', '.h')):
                    yield os.path.relpath(os.path.join(folder, f), root)


def violations(root):
    for source in sources(root):
        allowed = ALLOWED.get(floor(source))
        if allowed is None:
            yield f'{source}: lies in no known floor'
            continue
        text = open(os.path.join(root, source), errors='replace').read()
        for m in INCLUDE.finditer(text):
            target = resolve(root, source, m.group(1))
            if target is not None and floor(target) not in allowed:
                line = text.count('\n', 0, m.start()) + 1
                yield (f'{source}:{line}: includes "{m.group(1)}" ({floor(target)}/), '
                       f'but {floor(source)}/ may include only {", ".join(allowed)}')


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else '.'
    found = list(violations(root))
    for v in found:
        print('include floors:', v, file=sys.stderr)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
