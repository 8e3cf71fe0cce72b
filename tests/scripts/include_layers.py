#!/usr/bin/env python3
"""Keeps the plugin's folders and the simulated host's layered: every #include "plugin/..." under
plugin/ and every #include "hostsim/..." under hostsim/ must point down or across, never up.

  include_layers.py ROOT

The plugin's floors, lowest first: plugin/foundation; plugin/host (binding, events, model,
workers); the features (physics, tracks, rally, gui, telemetry, sound); plugin/hooks; plugin/entry,
the composition root, which nothing includes. The features, one floor, may include one another.
Files directly under plugin/ (the export list) and the folder's own CMake files are not read.

The simulated host's floors, lowest first: hostsim/core, the machinery; the areas (game, car,
menus, tracks, sound, rally), one floor, which may include one another; the top, the files
directly under hostsim/ (main.cpp and what ties every area together), which only the top includes.

A file may include its own floor and the floors below. Ends with status 1, naming each include
that runs up or reaches a folder of no known floor; else prints one line per tree with the count of
its includes and ends with 0.
"""
import os
import re
import sys

TOP = ""  # the files directly under a tree's folder

# Each tree: its folder and the floor of each of its folders (TOP: the files directly in it, when
# they are read).
TREES = {
    "plugin": {"foundation": 0, "host": 1, "physics": 2, "tracks": 2, "rally": 2, "gui": 2, "telemetry": 2,
               "sound": 2, "hooks": 3, "entry": 4},
    "hostsim": {"core": 0, "game": 1, "car": 1, "menus": 1, "tracks": 1, "sound": 1, "rally": 1, TOP: 2},
}


def includes(root, tree):
    """Yields (file, its folder, the path it includes below the tree's folder) for every include
    of the tree's own files in the tree; a folder of TOP is a file directly in the tree's folder."""
    floors = TREES[tree]
    pattern = re.compile(r'^\s*#\s*include\s+"%s/([^"]+)"' % tree, re.M)
    base = os.path.join(root, tree)
    for folder, _, files in os.walk(base):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp", ".S", ".inc")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            parts = rel.split("/")
            source = parts[1] if len(parts) > 2 else TOP
            if source == TOP and TOP not in floors:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for target in pattern.findall(f.read()):
                    if "/" in target or TOP in floors:
                        yield rel, source, target


def problems_in(root, tree):
    """The includes of the tree and what is wrong with them, one line each."""
    floors = TREES[tree]
    count = 0
    problems = []
    for rel, source, target in includes(root, tree):
        count += 1
        folder = target.split("/")[0] if "/" in target else TOP
        named = f"{tree}/{folder}/" if folder != TOP else f"{tree}/{target}"
        if source not in floors or folder not in floors:
            problems.append(f"{rel}: includes {named}, a folder of no known floor")
        elif floors[folder] > floors[source]:
            problems.append(f"{rel}: includes {named}, above its own floor")
    return count, problems


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    root = sys.argv[1]
    problems = []
    counts = []
    for tree in TREES:
        count, found = problems_in(root, tree)
        counts.append(f"{count} {tree} includes, none running up")
        problems += found
    if problems:
        print("\n".join(problems))
        print(f"{len(problems)} includes running up or to no known floor")
        return 1
    print("\n".join(counts))
    return 0


if __name__ == "__main__":
    sys.exit(main())
