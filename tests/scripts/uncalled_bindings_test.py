#!/usr/bin/env python3
"""The check of the README's list of uncalled host bindings (uncalled_bindings.py) on a small
made-up source tree: it passes when the list names exactly the bindings nothing calls, and fails
in either direction.

usage: uncalled_bindings_test.py SCRIPT SCRATCH_FOLDER"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from script_case import run_tree_cases  # noqa: E402

# HostWidget::unused and HostWidget::get are never called; hostHelper only by HostWidget::unused.
# The page calls std::unique_ptr's get, which is no call of HostWidget::get.
SOURCES = {
    "plugin/host/model/widget.h": """#pragma once
namespace kvl::host {
struct HostWidget {
  static int size(const void* w);
  static int unused(const void* w);
  int get() const;
};
int hostHelper();
int hostCalled();
}  // namespace kvl::host
""",
    "plugin/host/model/widget.cpp": """#include "plugin/host/model/widget.h"
namespace kvl::host {
int HostWidget::size(const void*) { return 1; }
int HostWidget::unused(const void*) { return hostHelper(); }
int HostWidget::get() const { return 0; }
int hostHelper() { return 2; }
int hostCalled() { return 3; }
}  // namespace kvl::host
""",
    "plugin/gui/page.cpp": """#include <memory>
#include "plugin/host/model/widget.h"
int draw(const void* w) {
  std::unique_ptr<int> p(new int(4));
  return kvl::host::HostWidget::size(w) + kvl::host::hostCalled() + *p.get();
}
""",
}
ANOTHER = {"plugin/gui/other.h": "#pragma once\nint hostCalled();\n"}


def readme(names):
    return ("# Project\n\n## What the system does not do\n\n- Built but never reached: the `tests/x.txt` page.\n"
            f"- Host bindings built but never reached, because no feature calls them: {names}.\n"
            "- Something else: `HostWidget::size`.\n\n## Next\n")


EXACT = "`HostWidget::unused` with `hostHelper`, `host::HostWidget::get`"

# name, extra sources, README names, exit code, texts in the output
CASES = [
    ("the list names exactly the uncalled bindings", {}, EXACT, 0,
     ["5 bindings; the README lists the 3 that nothing calls"]),
    ("an uncalled binding missing from the list fails", {}, "`HostWidget::unused`, `HostWidget::get`", 1,
     ["missing from the README (1): hostHelper"]),
    ("a called binding in the list fails", {}, "`HostWidget` with `hostHelper`", 1,
     ["the README lists functions that are called (1): HostWidget::size"]),
    ("a name that is no function fails", {}, EXACT + ", `HostWidget::gone`", 1,
     ["the README names HostWidget::gone, which no header under plugin/ declares"]),
    ("another header's function of a binding's name fails", ANOTHER, EXACT, 1,
     ["plugin/gui/other.h declares another hostCalled"]),
]


def main():
    script, scratch = sys.argv[1], sys.argv[2]
    return run_tree_cases(script, scratch, [(name, {**SOURCES, **extra, "README.md": readme(names)}, code, texts)
                                            for name, extra, names, code, texts in CASES])


if __name__ == "__main__":
    sys.exit(main())
