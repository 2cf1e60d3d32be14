#!/usr/bin/env python3
"""Prints the function table of a .wasm that carries function names, one
"INDEX NAME" line per slot, for the page benchmark's trampoline counts by
callee (DRAGONBOW_TABLE_NAMES). The table indices are the ones the program
calls through, so the names must come from the same link as the page served:
link it once more with --profiling-funcs (names only, the same code).
Usage: table_names.py DRAGONBOW.wasm > names.txt (needs binaryen's wasm-dis)"""
import re
import subprocess
import sys

if len(sys.argv) != 2:
    sys.exit("usage: table_names.py DRAGONBOW.wasm")

text = subprocess.run(["wasm-dis", sys.argv[1]], check=True, capture_output=True, text=True).stdout
found = re.search(r"^ \(elem \(i32\.const (\d+)\) (.*)\)$", text, re.MULTILINE)
if not found:
    sys.exit("table_names.py: no function table with names in " + sys.argv[1])
first = int(found.group(1))
entries = re.split(r" (?=\$)", found.group(2))
for offset, entry in enumerate(entries):
    # wasm-dis escapes the characters a name cannot hold as \XX.
    name = re.sub(r"\\([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)), entry.lstrip("$"))
    print(first + offset, name)
