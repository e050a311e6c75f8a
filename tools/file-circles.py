#!/usr/bin/env python3
"""The circles of files in the game layer: which concepts include each other round a loop.

    tools/file-circles.py [ROOT]

A concept is a header and its .cpp (game/gameplay/Hook.h with Hook.cpp); a .cpp without a
header of its own name belongs to the header its name starts with (GameSceneSavedGame.cpp
is part of GameScene). A concept leads to another when one of its files includes the
other's header. Prints every group of two or more concepts that reach each other, with the
links inside it, or "no circles". ROOT is the source tree (default: this file's tree).
"""
import os
import re
import sys

INCLUDE = re.compile(r'#include\s+"([^"]+)\.h"')


def concepts(game):
    headers = set()
    sources = []
    for folder, _, names in os.walk(game):
        for name in names:
            rel = os.path.relpath(os.path.join(folder, name), game)
            stem, ext = os.path.splitext(rel)
            if ext == '.h':
                headers.add(stem)
            elif ext == '.cpp':
                sources.append(stem)
    owner = {h: h for h in headers}
    for stem in sources:
        if stem not in headers:
            prefixes = [h for h in headers if stem.startswith(h)]
            owner[stem] = max(prefixes, key=len) if prefixes else stem
    return owner


def links(game, owner):
    edges = {}
    for stem, concept in owner.items():
        for ext in ('.h', '.cpp'):
            path = os.path.join(game, stem + ext)
            if not os.path.exists(path):
                continue
            with open(path, encoding='utf-8') as text:
                for included in INCLUDE.findall(text.read()):
                    target = owner.get(included)
                    if target and target != concept:
                        edges.setdefault(concept, set()).add(target)
    return edges


def circles(nodes, edges):
    # Tarjan's strongly connected components, without recursion.
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = 0
    for start in sorted(nodes):
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            advanced = False
            for succ in successors:
                if succ not in index:
                    index[succ] = low[succ] = counter
                    counter += 1
                    stack.append(succ)
                    on_stack.add(succ)
                    work.append((succ, iter(sorted(edges.get(succ, ())))))
                    advanced = True
                    break
                if succ in on_stack:
                    low[node] = min(low[node], index[succ])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1:
                    found.append(sorted(group))
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')
    game = os.path.join(root, 'game')
    owner = concepts(game)
    edges = links(game, owner)
    groups = circles(set(owner.values()), edges)
    if not groups:
        print('no circles')
    for group in sorted(groups, key=len, reverse=True):
        print(f'{len(group)} concepts:')
        for concept in group:
            inside = sorted(t for t in edges.get(concept, ()) if t in group)
            print(f'    {concept} -> {" ".join(inside)}')


if __name__ == '__main__':
    main()
