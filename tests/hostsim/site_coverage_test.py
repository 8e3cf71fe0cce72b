#!/usr/bin/env python3
"""The coverage gate (site_coverage.py) on small made-up site lists and coverage files: it passes
when every patched site was executed or read, or is named unreachable with a reason, and fails
otherwise, and when the unreachable list names a site that was reached or is not patched.

usage: site_coverage_test.py SCRIPT SCRATCH_FOLDER"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from script_case import check_run  # noqa: E402

# Three patches: a call at 0x401000 (5 bytes), a data word at 0x7C0000 (4 bytes), a jump at 0x402000.
SITES = "Sound\t401000\t5\tcall\nSound\t7c0000\t4\t-\nGame Stuff\t402000\t5\t-\n"
RAN_CALL = "00401000 00401005\n"
READ_WORD = "007c0000 007c0004 read\n"
RAN_JUMP = "00402000 00402002\n"
LISTED_JUMP = "# no scenario\n402000 the game never loads that module\n"

# name, the coverage file of each scenario run, the unreachable list, exit code, texts in the output
CASES = [
    ("every site executed or read", [RAN_CALL + READ_WORD + RAN_JUMP], "", 0,
     ["every patched site was executed or read"]),
    ("runs of several scenarios add up", [RAN_CALL, READ_WORD, RAN_JUMP], "", 0,
     ["over 3 scenario runs", "every patched site was executed or read"]),
    ("a site no run reached fails the run", [RAN_CALL + READ_WORD], "", 1,
     ["patched sites no host code executed or read (1):", "Game Stuff           402000"]),
    ("a stretch that ends where a site begins does not reach it", [RAN_CALL + READ_WORD + "00401ff0 00402000\n"], "", 1,
     ["Game Stuff           402000"]),
    ("a site named unreachable passes with its reason", [RAN_CALL + READ_WORD], LISTED_JUMP, 0,
     ["402000: the game never loads that module", "every other patched site was executed or read"]),
    ("the unreachable list does not excuse another site", [RAN_CALL], LISTED_JUMP, 1,
     ["patched sites no host code executed or read (1):", "Sound                7c0000"]),
    ("a listed site that a run reached fails, so the list cannot go stale", [RAN_CALL + READ_WORD + RAN_JUMP],
     LISTED_JUMP, 1, ["but reached or no longer patched: 402000"]),
    ("a listed site no longer patched fails", [RAN_CALL + READ_WORD + RAN_JUMP], "403000 a site since removed\n", 1,
     ["but reached or no longer patched: 403000"]),
    ("a listed site without its reason fails", [RAN_CALL + READ_WORD + RAN_JUMP], "402000\n", 1,
     ["site 402000 without its reason"]),
    ("no run recorded coverage", [], "", 1, ["no scenario recorded the host code it ran"]),
]


def main():
    script, scratch = sys.argv[1], sys.argv[2]
    failures = 0
    for name, runs, unreachable, code, texts in CASES:
        shutil.rmtree(scratch, ignore_errors=True)
        games = os.path.join(scratch, "games")
        os.makedirs(games)
        for k, lines in enumerate(runs):
            os.makedirs(os.path.join(games, f"scenario{k}"))
            with open(os.path.join(games, f"scenario{k}", "site-coverage.txt"), "w") as f:
                f.write(lines)
        sites = os.path.join(scratch, "qzr-group-sites.txt")
        listed = os.path.join(scratch, "unreachable_sites.txt")
        with open(sites, "w") as f:
            f.write(SITES)
        with open(listed, "w") as f:
            f.write(unreachable)
        run = subprocess.run([sys.executable, script, "--unreachable", listed, sites, games],
                             capture_output=True, text=True)
        failures += not check_run(name, run, code, texts)
    shutil.rmtree(scratch, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
