#!/usr/bin/env python3
"""Prints the components (a .cpp with its .h) that depend on each other in a loop.

    scripts/include-loops.py [ROOT]           print each loop and the count
    scripts/include-loops.py --check [ROOT]   also fail on any loop, in any folder

The build runs it with --check, as it runs the floors: a new include that closes a loop
fails the build. Untie such a loop by handing the lower file what it needs from above (a
small interface the window implements, or the parts of the window it works on). Both kinds
of include count, each found as the compiler finds it (project_includes.py).
"""
import collections
import sys

sys.dont_write_bytecode = True  # no cache folder in the source tree
from project_includes import includes, sources  # noqa: E402


def include_graph(root):
    comp = lambda f: f.rsplit('.', 1)[0]
    g = collections.defaultdict(set)
    for f in sources(root):
        for inc in includes(root, f):
            if inc.target is not None and comp(inc.target) != comp(f):
                g[comp(f)].add(comp(inc.target))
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
