#!/usr/bin/env python3
"""Checks that the game's folders under Classes/ form floors.

A unit is a source and its header (Windows/WindowBase.h and .cpp are one unit,
as levelized C++ counts them). Two rules:
  * no include cycle between units, inside a folder or across folders;
  * a folder includes only folders on a lower floor (and itself).
The floors are written here and in docs/game-layers.md; a new folder must be
given one. Prints each fault; exits 1 if there is any.
"""
import os
import re
import sys

# Lowest first. A folder may include its own floor's other folders only if
# written here as below it; folders on one floor do not include each other.
FLOORS = [
    ["Common"],                            # small tools, the design size
    ["Json", "Jni", "SoundManager"],       # file reading, the platform bridge, sound and the save
    ["Promotion", "SkMaterial"],           # the promotion feed, the ingredient actors
    ["Config"],                            # the tables and the cake being made (Player)
    ["Component", "Actors"],               # decoration pieces, the eating board, hand and girl actors
    ["Windows"],                           # the registry, the window base and every screen
    ["Scene"],                             # the scene sequence, the catalogue, what each scene shows
    ["Autoplay"],                          # the built-in player and its scripts
    ["."],                                 # AppDelegate: puts the game together
]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def floor_of():
    floors = {}
    for level, names in enumerate(FLOORS):
        for name in names:
            floors[name] = level
    return floors


def read_units(classes):
    """unit -> {included unit: first 'file:line' that includes it}"""
    units = {}
    for folder, _, files in os.walk(classes):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            unit = os.path.splitext(os.path.relpath(path, classes))[0]
            edges = units.setdefault(unit, {})
            with open(path, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    found = INCLUDE.match(line)
                    if not found:
                        continue
                    for candidate in (os.path.join(classes, found.group(1)), os.path.join(folder, found.group(1))):
                        if os.path.isfile(candidate):
                            used = os.path.splitext(os.path.relpath(candidate, classes))[0]
                            if used != unit:
                                edges.setdefault(used, f"Classes/{os.path.relpath(path, classes)}:{number}")
                            break
    return units


def folder(unit):
    return unit.split("/", 1)[0] if "/" in unit else "."


def cycles(units):
    """The strongly connected parts of more than one unit (Tarjan, without recursion)."""
    index, low, on_stack, stack, parts, counter = {}, {}, set(), [], [], [0]
    for root in sorted(units):
        if root in index:
            continue
        work = [(root, iter(sorted(units[root])))]
        index[root] = low[root] = counter[0]
        counter[0] += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in units:
                    continue
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(units[child]))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                part = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    part.append(member)
                    if member == node:
                        break
                if len(part) > 1:
                    parts.append(sorted(part))
    return parts


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    classes = os.path.join(root, "Classes")
    floors = floor_of()
    units = read_units(classes)
    faults = []
    for unit in sorted(units):
        here = folder(unit)
        if here not in floors:
            faults.append(f"Classes/{here}: not on a floor of tools/dev/check-game-layers.py")
            continue
        for used, where in sorted(units[unit].items()):
            there = folder(used)
            if there == here or there not in floors:
                continue
            if floors[there] >= floors[here]:
                faults.append(f"{where}: {here} includes {used} of {there}; only lower floors may be included")
    for part in cycles(units):
        loop = [f"{unit} -> {used} ({units[unit][used]})" for unit in part for used in sorted(units[unit]) if used in part]
        faults.append("include cycle between " + ", ".join(part) + ":\n    " + "\n    ".join(loop))
    for fault in dict.fromkeys(faults):
        print(fault)
    if faults:
        print("check-game-layers: the game's folders must form floors with no include cycle")
        return 1
    print("check-game-layers: Classes/ includes form floors with no cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
