#!/usr/bin/env python3
"""Prints, per hook group, how many of its patched sites the simulated host reached, and fails when
a site that a scenario can reach was not.

  site_coverage.py [--unreachable FILE] SITES FOLDER...

SITES is the groups' patch list that the hook-group test writes ("qzr-group-sites.txt": group,
site at the module's preferred base in hexadecimal, length, "call" for a call redirection or a
patch holding a call or jump into the plugin, else "-"). Every "site-coverage.txt" under the
FOLDERs (one per scenario run) counts: a line "START END" is a stretch of host code that ran, a
line "START END read" a stretch of host data that host code which ran read. A patch was reached
when a stretch that ran overlaps its bytes (code, an instruction's operand), or when a read did
(data: a table entry, a constant the host keeps).

FILE (default: "unreachable_sites.txt" beside this script) names the patched sites that no scenario
can reach, one a line: the site in hexadecimal, then its reason; "#" starts a comment line. Ends
with status 1 when a patched site that FILE does not name was neither executed nor read, when FILE
gives a site without its reason, when FILE names a site that a scenario reached or that is no
longer patched (so that the list cannot go stale), or when an input is missing.
"""
import glob
import os
import sys


def read_sites(path):
    groups = {}
    with open(path) as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) == 4:
                groups.setdefault(parts[0], []).append((int(parts[1], 16), int(parts[2]), parts[3] == "call"))
    return groups


def read_runs(folders):
    """The stretches of code that ran and of data that was read, and how many runs recorded them."""
    ran, read, runs = set(), set(), 0
    for folder in folders:
        for path in glob.glob(os.path.join(folder, "**", "site-coverage.txt"), recursive=True):
            runs += 1
            with open(path) as f:
                for line in f:
                    words = line.split()
                    if len(words) >= 2:
                        (read if words[2:] == ["read"] else ran).add((int(words[0], 16), int(words[1], 16)))
    return sorted(ran), sorted(read), runs


def read_unreachable(path):
    """The sites no scenario can reach, each with its reason; None when a line lacks its reason."""
    sites = {}
    with open(path) as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            words = line.split(None, 1)
            if len(words) < 2:
                print(f"{path}: site {words[0]} without its reason")
                return None
            sites[int(words[0], 16)] = words[1]
    return sites


def overlaps(site, length, stretches):
    return any(start < site + max(length, 1) and site < end for start, end in stretches)


def main(argv):
    unreachable_path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "unreachable_sites.txt")
    if argv[1:2] == ["--unreachable"] and len(argv) > 2:
        unreachable_path = argv[2]
        argv = argv[:1] + argv[3:]
    if len(argv) < 3:
        print(__doc__.strip())
        return 2
    unreachable = read_unreachable(unreachable_path)
    if unreachable is None:
        return 1
    if not os.path.exists(argv[1]):
        print(f"no group site list at {argv[1]} (the hook-group test writes it)")
        return 1
    groups = read_sites(argv[1])
    ran, read, runs = read_runs(argv[2:])
    if runs == 0:
        print("no scenario recorded the host code it ran")
        return 1
    print(f"   patched sites the simulated host executed or read, over {runs} scenario runs")
    print(f"   {'group':<20} {'executed':>8} / {'patched':<7} {'read':>4} {'calls':>5} / {'of':<5}")
    never = []
    for name, patches in groups.items():
        executed = [overlaps(s, n, ran) for s, n, _ in patches]
        by_read = [not e and overlaps(s, n, read) for (s, n, _), e in zip(patches, executed)]
        reached = [e or r for e, r in zip(executed, by_read)]
        calls = [e for (_, _, call), e in zip(patches, executed) if call]
        print(f"   {name:<20} {sum(reached):>8} / {len(patches):<7} {sum(by_read):>4} {sum(calls):>5} / {len(calls):<5}")
        never += [(name, s) for (s, _, _), r in zip(patches, reached) if not r]
    listed = [(n, s) for n, s in never if s in unreachable]
    missed = [(n, s) for n, s in never if s not in unreachable]
    if listed:
        print(f"   patched sites no scenario can reach ({len(listed)}, from {unreachable_path}):")
        for name, site in listed:
            print(f"     {name:<20} {site:x}: {unreachable[site]}")
    stale = sorted(set(unreachable) - {s for _, s in never})
    if stale:
        print(f"   named in {unreachable_path} but reached or no longer patched: {' '.join(f'{s:x}' for s in stale)}")
    if missed:
        print(f"   patched sites no host code executed or read ({len(missed)}):")
        for name in dict.fromkeys(n for n, _ in missed):
            sites = [f"{s:x}" for n, s in missed if n == name]
            for k in range(0, len(sites), 10):
                print(f"     {name if k == 0 else '':<20} {' '.join(sites[k:k + 10])}")
    if missed or stale:
        return 1
    print("   every other patched site was executed or read by host code" if listed
          else "   every patched site was executed or read by host code")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
