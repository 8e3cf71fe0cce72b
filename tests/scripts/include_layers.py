#!/usr/bin/env python3
"""Keeps the plugin's folders layered: every #include "plugin/..." must point down or across, never
up.

  include_layers.py ROOT

The floors, lowest first: plugin/foundation; plugin/host (binding, events, model, workers); the
features (physics, tracks, rally, gui, telemetry, sound); plugin/hooks; plugin/entry, the
composition root, which nothing includes. A file may include its own floor's folders and the
floors below; the features, one floor, may include one another.
Files directly under plugin/ (the export list) and the folder's own CMake files are not read.

Ends with status 1, naming each include that runs up; else prints one line with the count and ends
with 0.
"""
import os
import re
import sys

FLOORS = {"foundation": 0, "host": 1, "physics": 2, "tracks": 2, "rally": 2, "gui": 2, "telemetry": 2,
          "sound": 2, "hooks": 3, "entry": 4}
INCLUDE = re.compile(r'^\s*#\s*include\s+"plugin/([a-z_]+)/', re.M)


def includes(root):
    """Yields (file, its folder, the folder it includes) for every plugin include under plugin/."""
    base = os.path.join(root, "plugin")
    for folder, _, files in os.walk(base):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp", ".S", ".inc")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            parts = rel.split("/")
            if len(parts) < 3:
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for target in INCLUDE.findall(f.read()):
                    yield rel, parts[1], target


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    root = sys.argv[1]
    problems = []
    count = 0
    for rel, source, target in includes(root):
        count += 1
        if source not in FLOORS or target not in FLOORS:
            problems.append(f"{rel}: includes plugin/{target}/, a folder of no known floor")
        elif FLOORS[target] > FLOORS[source]:
            problems.append(f"{rel}: includes plugin/{target}/, above its own floor")
    if problems:
        print("\n".join(problems))
        return 1
    print(f"{count} plugin includes, none running up")
    return 0


if __name__ == "__main__":
    sys.exit(main())
