#!/usr/bin/env python3
"""Prints the components (a .cpp with its .h) that depend on each other in a loop.

    scripts/include-loops.py           print each loop and the count, from the project root
    scripts/include-loops.py --check   also fail on a loop below the programs, or on a
                                       program folder whose loops grew past its limit
"""
import collections
import os
import re
import subprocess
import sys

# Components in loops that a program folder has today; the count may only fall.
PROGRAM_LIMITS = {'editor': 3, 'cmdtool': 3, 'viewer': 0}
LOOP_FREE = ('common/', 'platform/', 'qlnkcom/')


def include_graph():
    src = [f for f in subprocess.check_output(['git', 'ls-files'], text=True).split()
           if f.endswith(('.cpp', '.h')) and not f.startswith(('tests/', 'bench/', 'fuzz/'))]
    comp = lambda f: f.rsplit('.', 1)[0]
    g = collections.defaultdict(set)
    for f in src:
        for m in re.finditer(r'#\s*include\s+"([^"]+)"', open(f, errors='replace').read()):
            t = m.group(1) if os.path.exists(m.group(1)) else os.path.normpath(
                os.path.join(os.path.dirname(f), m.group(1)))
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


def problems(out):
    in_loops = collections.Counter(v.split('/', 1)[0] for c in out for v in c)
    for c in out:
        below = [v for v in c if v.startswith(LOOP_FREE)]
        if below:
            yield f'a loop below the programs: {" ".join(c)}'
    for folder, limit in PROGRAM_LIMITS.items():
        if in_loops[folder] > limit:
            yield (f'{folder}/ has {in_loops[folder]} components in loops, more than its '
                   f'{limit}: untie the new include instead of adding to a loop')


def main():
    out = loops(include_graph())
    for c in out:
        print(len(c), ' '.join(c))
    print('components in loops:', sum(len(c) for c in out))
    if '--check' in sys.argv[1:]:
        found = list(problems(out))
        for p in found:
            print('include loops:', p, file=sys.stderr)
        return 1 if found else 0
    return 0


if __name__ == '__main__':
    sys.exit(main())
