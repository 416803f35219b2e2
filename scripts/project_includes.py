"""The includes of the suite's files, found as the compiler finds them (shared by
include-floors.py and include-loops.py).

The include path is the repository's root. A quoted name is looked for beside the including
file first, then under the root; a name in angle brackets under the root only. A name found
in neither place (Qt's, the standard library's, the system's headers) is no project header.
"""
import collections
import os
import re

# The folders of the suite's code, each with its subfolders.
FOLDERS = ('platform', 'common', 'qlnkcom', 'editor', 'cmdtool', 'viewer')
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*(?:"([^"]+)"|<([^>]+)>)', re.M)

# One include: its line, the name as written (with its quotes or brackets), the name alone,
# and the file it finds relative to the root (None when it is no project header).
Include = collections.namedtuple('Include', 'line spelled name target')


def sources(root):
    """The code's .cpp and .h files, relative to ROOT."""
    for top in FOLDERS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for f in sorted(files):
                if f.endswith(('.cpp', '.h')):
                    yield os.path.relpath(os.path.join(folder, f), root)


def resolve(root, source, name, quoted=True):
    """The file relative to ROOT that SOURCE's include of NAME finds, or None."""
    places = (os.path.dirname(source), '') if quoted else ('',)
    for place in places:
        candidate = os.path.normpath(os.path.join(place, name))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def includes(root, source):
    """Every include of SOURCE (relative to ROOT), in order."""
    text = open(os.path.join(root, source), errors='replace').read()
    for m in INCLUDE.finditer(text):
        quoted = m.group(1) is not None
        name = m.group(1) if quoted else m.group(2)
        spelled = f'"{name}"' if quoted else f'<{name}>'
        line = text.count('\n', 0, m.start()) + 1
        yield Include(line, spelled, name, resolve(root, source, name, quoted))
