#!/usr/bin/env python3
"""Prints the components (a .cpp with its .h) that depend on each other in a loop.

    scripts/include-loops.py [ROOT]           print each loop and the count
    scripts/include-loops.py --check [ROOT]   also fail on any loop, in any folder

The build runs it with --check, as it runs the floors: a new include that closes a loop
fails the build. Untie such a loop by handing the lower file what it needs from above (a
small interface the window implements, or the parts of the window it works on).
"""
import collections
import os
import re
import sys

FOLDERS = ('platform', 'common', 'qlnkcom', 'editor', 'cmdtool', 'viewer')
INCLUDE = re.compile(r'#\s*include\s+"([^"]+)"')


def sources(root):
    for top in FOLDERS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for f in sorted(files):
                if f.endswith(('.cpp', '.h')):
                    yield os.path.relpath(os.path.join(folder, f), root)


def include_graph(root):
    comp = lambda f: f.rsplit('.', 1)[0]
    g = collections.defaultdict(set)
    for f in sources(root):
        for m in INCLUDE.finditer(open(os.path.join(root, f), errors='replace').read()):
            name = m.group(1)
            t = name if os.path.exists(os.path.join(root, name)) else os.path.normpath(
                os.path.join(os.path.dirname(f), name))
            if comp(t) != comp(f):
                g[comp(f)].add(comp(t))
    return g


def loops(g):
    """The strongly connected components of more than one node (Tarjan)."""
    sys.setrecursionlimit(10000)
    idx, low, st, on, n, out = {}, {}, [], set(), [0], []

    def visit(v):
        idx[v] = low[v] = n[0]
        n[0] += 1
        st.append(v)
        on.add(v)
        for w in g.get(v, ()):
            if w not in idx:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], idx[w])
        if low[v] == idx[v]:
            c = []
            while True:
                w = st.pop()
                on.discard(w)
                c.append(w)
                if w == v:
                    break
            if len(c) > 1:
                out.append(sorted(c))

    for v in list(g):
        if v not in idx:
            visit(v)
    return out


def main():
    args = [a for a in sys.argv[1:] if a != '--check']
    out = loops(include_graph(args[0] if args else '.'))
    for c in out:
        print(len(c), ' '.join(c))
    print('components in loops:', sum(len(c) for c in out))
    if '--check' in sys.argv[1:] and out:
        for c in out:
            print('include loops: these include each other in a loop:', ' '.join(c), file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
