#!/usr/bin/env python3
"""Include graph between the folders under src/: prints every folder edge with the number of
files that make it, and fails (exit 1) when the folders include each other in a cycle.

A folder is a file's directory below src/ (platform/sdl and platform are two folders, so are
app and app/scenes). An include is resolved beside the including file first, then from src/.

usage: layers.py [SRC_DIR]   (default: the src/ beside this tools/ folder)
"""
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def folder_graph(src):
    """{from_folder: {to_folder: set of including files}} for includes between folders."""
    edges = defaultdict(lambda: defaultdict(set))
    for root, _dirs, files in os.walk(src):
        for name in files:
            if not name.endswith(('.hpp', '.cpp', '.h')):
                continue
            path = os.path.join(root, name)
            here = os.path.relpath(root, src)
            with open(path, encoding='utf-8', errors='replace') as f:
                text = f.read()
            for inc in INCLUDE.findall(text):
                beside = os.path.normpath(os.path.join(root, inc))
                target = beside if os.path.exists(beside) else os.path.normpath(os.path.join(src, inc))
                if not os.path.exists(target):
                    continue  # a generated or system header: not part of the graph
                there = os.path.relpath(os.path.dirname(target), src)
                if there != here:
                    edges[here][there].add(os.path.relpath(path, src))
    return edges


def find_cycles(edges):
    """Strongly connected components with more than one folder (Tarjan), each sorted."""
    nodes = set(edges) | {t for ts in edges.values() for t in ts}
    index, low, stack, on_stack, out = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in edges.get(v, {}):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                out.append(sorted(comp))

    sys.setrecursionlimit(10000)
    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return out


def main(argv):
    src = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'src')
    src = os.path.normpath(src)
    if not os.path.isdir(src):
        print(f'layers: no such folder {src}', file=sys.stderr)
        return 2
    edges = folder_graph(src)
    for a in sorted(edges):
        print(f'{a} -> ' + ', '.join(f'{b} {len(fs)}' for b, fs in sorted(edges[a].items())))
    cycles = find_cycles(edges)
    for comp in cycles:
        members = set(comp)
        print(f'cycle between: {" ".join(comp)}', file=sys.stderr)
        for a in comp:
            for b, files in sorted(edges[a].items()):
                if b in members:
                    print(f'  {a} -> {b}: {", ".join(sorted(files))}', file=sys.stderr)
    return 1 if cycles else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
