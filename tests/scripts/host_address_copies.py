#!/usr/bin/env python3
"""Keeps every host address the plugin's code names in one file: the binding that reads or calls
it. Another file that needs the same global, table or routine goes through that binding instead of
writing the address again.

  host_address_copies.py ROOT

A host address is a hexadecimal literal inside one of the host's three images at their preferred
bases, past the image's first page: the executable (0x401000 up to 0x1800000), Spindle3D.DLL
(0x60001000 up to 0x61000000) and Railwise.DLL (0x61001000 up to 0x62000000). Globals, class
tables, routine entries and patched sites all count; the image bases themselves do not. Only code
counts: comments, string and character literals are removed first. A literal counts as that value
whatever its suffix (0x7EA678u is 0x7EA678).

Read: every .h, .cpp, .inc and .S file under ROOT/plugin, except the hook groups in plugin/hooks,
whose rows name each patched site where it is patched (a site there is a row of its table, not a
binding, and may be the entry of a routine a binding calls or a site two groups patch).

Ends with status 1, naming each address written in more than one file and those files; else prints
one line with the counts and ends with 0.
"""
import os
import re
import sys

IMAGES = ((0x401000, 0x1800000), (0x60001000, 0x61000000), (0x61001000, 0x62000000))
SET_ASIDE = ("plugin/hooks/",)
HEX = re.compile(r"(?<![\w.])0[xX]([0-9A-Fa-f]+)(?:[uU][lL]{0,2}|[lL]{1,2}[uU]?)?(?![\w.])")
# Comments and literals, in the order a reader meets them: a "//" inside a string is no comment.
CODE_NOISE = re.compile(r"""//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'""", re.S)


def code_of(text):
    """The text with comments, strings and character literals blanked out."""
    return CODE_NOISE.sub(lambda m: " " if m.group(0).startswith(("/", "'")) else '""', text)


def in_image(value):
    return any(low <= value < high for low, high in IMAGES)


def addresses(root):
    """{address: set of files naming it} over the files read."""
    found = {}
    base = os.path.join(root, "plugin")
    for folder, _, files in os.walk(base):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp", ".inc", ".S")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            if rel.startswith(SET_ASIDE):
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                code = code_of(f.read())
            for digits in HEX.findall(code):
                value = int(digits, 16)
                if in_image(value):
                    found.setdefault(value, set()).add(rel)
    return found


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    found = addresses(sys.argv[1])
    copies = {a: files for a, files in found.items() if len(files) > 1}
    if copies:
        for address in sorted(copies):
            print(f"0x{address:X} is written in {len(copies[address])} files: {', '.join(sorted(copies[address]))}")
        return 1
    print(f"{len(found)} host addresses, each written in one file")
    return 0


if __name__ == "__main__":
    sys.exit(main())
