#!/usr/bin/env python3
"""The layering check (include_layers.py) on small made-up source trees: the plugin's and the
simulated host's.

usage: include_layers_test.py SCRIPT SCRATCH_FOLDER"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from script_case import run_tree_cases  # noqa: E402

BASE = {
    "plugin/foundation/a.h": "#pragma once\n",
    "plugin/host/model/car.h": '#include "plugin/foundation/a.h"\n',
    "plugin/physics/step.cpp": '#include "plugin/host/model/car.h"\n',
    "plugin/gui/page.cpp": '#include "plugin/physics/step.h"\n',
    "plugin/hooks/group.cpp": '#include "plugin/gui/page.h"\n',
    "plugin/entry/root.cpp": '#include "plugin/hooks/group.h"\n#include "plugin/physics/step.h"\n',
    "hostsim/core/table.h": "#pragma once\n",
    "hostsim/game/loop.cpp": '#include "hostsim/core/table.h"\n#include "hostsim/car/car.h"\n',
    "hostsim/car/car.cpp": '#include "hostsim/game/loop.h"\n',
    "hostsim/main.cpp": '#include "hostsim/rows.h"\n#include "hostsim/game/loop.h"\n',
}

# name, files added to the base tree, exit code, texts in the output
CASES = [
    ("down and across passes", {}, 0, ["6 plugin includes, none running up", "5 hostsim includes, none running up"]),
    ("host including a feature", {"plugin/host/events/hub.cpp": '#include "plugin/physics/step.h"\n'}, 1,
     ["plugin/host/events/hub.cpp: includes plugin/physics/, above its own floor"]),
    ("a feature including hooks", {"plugin/sound/s.cpp": '  # include "plugin/hooks/group.h"\n'}, 1,
     ["plugin/sound/s.cpp: includes plugin/hooks/, above its own floor"]),
    ("hooks including the composition root", {"plugin/hooks/x.cpp": '#include "plugin/entry/root.h"\n'}, 1,
     ["plugin/hooks/x.cpp: includes plugin/entry/"]),
    ("features including one another", {"plugin/physics/menu.cpp": '#include "plugin/gui/page.h"\n'}, 0,
     ["7 plugin includes, none running up"]),
    ("hostsim core including an area", {"hostsim/core/steps.cpp": '#include "hostsim/game/loop.h"\n'}, 1,
     ["hostsim/core/steps.cpp: includes hostsim/game/, above its own floor"]),
    ("a hostsim area including the top", {"hostsim/rally/r.cpp": '#include "hostsim/rows.h"\n'}, 1,
     ["hostsim/rally/r.cpp: includes hostsim/rows.h, above its own floor"]),
    ("a hostsim folder of no floor", {"hostsim/extra/x.cpp": '#include "hostsim/core/table.h"\n'}, 1,
     ["hostsim/extra/x.cpp: includes hostsim/core/, a folder of no known floor"]),
]


def main():
    script, scratch = sys.argv[1], sys.argv[2]
    return run_tree_cases(script, scratch, [(name, {**BASE, **extra}, code, texts) for name, extra, code, texts in CASES])


if __name__ == "__main__":
    sys.exit(main())
