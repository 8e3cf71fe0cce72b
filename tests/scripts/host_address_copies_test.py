#!/usr/bin/env python3
"""The check of host addresses written more than once (host_address_copies.py) on small made-up
source trees.

usage: host_address_copies_test.py SCRIPT SCRATCH_FOLDER"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from script_case import run_tree_cases  # noqa: E402

# One binding per address; the image bases, a float's bits and an offset below the executable's
# first page appear twice and are no host addresses.
BASE = {
    "plugin/host/model/stage.cpp": "void* manager() { return hostObject<0x7EA678u>(); }\n"
                                   "const unsigned base = 0x400000, spindle = 0x60000000u;\n",
    "plugin/host/model/track.cpp": "Spindle3DAddress root(0x601DDF88);\nfloat one = bits(0x3F800000);\n",
    "plugin/entry/root.cpp": "const unsigned base = 0x400000, spindle = 0x60000000u;\n"
                             "float one = bits(0x3F800000);\nauto grip = at(0x18B908);\n",
    "plugin/gui/page.cpp": "auto grip = at(0x18B908);\n",
}

# name, files added to the base tree, exit code, texts in the output
CASES = [
    ("one file per address passes", {}, 0, ["2 host addresses, each written in one file"]),
    ("a global written again, in another case and suffix",
     {"plugin/tracks/lists.cpp": "void* m = hostObject<0x7ea678>();\n"}, 1,
     ["0x7EA678 is written in 2 files: plugin/host/model/stage.cpp, plugin/tracks/lists.cpp"]),
    ("a module's address written again, in assembly",
     {"plugin/host/model/thunk.S": "        movl $0x601DDF88, %eax\n"}, 1,
     ["0x601DDF88 is written in 2 files: plugin/host/model/thunk.S, plugin/host/model/track.cpp"]),
    ("comments and strings are no code",
     {"plugin/tracks/lists.cpp": "// the stage manager (0x7EA678)\n/* root 0x601DDF88\n */\n"
                                 "const char* t = \"0x7EA678 // \"; char c = '\\''; int x = 0x12;\n"}, 0,
     ["2 host addresses, each written in one file"]),
    ("the hook groups' rows are set aside",
     {"plugin/hooks/rows.cpp": "Row rows[] = {{0x601DDF88, 4}, {0x7EA678, 4}};\n"}, 0,
     ["2 host addresses, each written in one file"]),
]


def main():
    script, scratch = sys.argv[1], sys.argv[2]
    return run_tree_cases(script, scratch, [(name, {**BASE, **extra}, code, texts) for name, extra, code, texts in CASES])


if __name__ == "__main__":
    sys.exit(main())
