#!/usr/bin/env python3
"""Fails when a file of src/ includes a module that stands above its own.

The modules stand in one order (docs/architecture.md says why): each may include only the
modules below it, never one above it or one on the same step. The few includes that still point
up are listed one a line in known_upward.txt as debt; the check fails on any upward include not
listed, and on a listed one that is gone, so the list only ever shrinks.

Usage: layer_check.py SOURCE_DIR   (the repository root)
"""
import os
import re
import sys

# Bottom first. A module may include the modules listed before it.
ORDER = ["platform", "core", "audio", "render", "maps", "items", "saves", "combat", "script",
         "trade", "gm", "flow", "app"]
# Programs that stand on fewer modules than everything below them.
STANDS_ON = {"vramtool": {"platform"}}

INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def allowed(module):
    if module in STANDS_ON:
        return STANDS_ON[module]
    return set(ORDER[:ORDER.index(module)])


def upward_includes(src):
    """Every include of a module the including file's module may not use, as
    'file -> header' lines, and the folders of src/ that have no place in the order."""
    found, unplaced = [], set()
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.relpath(os.path.join(root, name), src).replace(os.sep, "/")
            module = path.split("/")[0]
            if "/" not in path:
                unplaced.add(path)
                continue
            if module not in ORDER and module not in STANDS_ON:
                unplaced.add(module)
                continue
            with open(os.path.join(root, name), encoding="utf-8", errors="replace") as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    header = m.group(1)
                    target = header.split("/")[0] if "/" in header else module
                    if target == module or not os.path.isdir(os.path.join(src, target)):
                        continue
                    if target not in allowed(module):
                        found.append(f"{path} -> {header}")
    return found, unplaced


def problems(src, known):
    """What the check reports for the tree `src` given the listed upward includes `known`."""
    found, unplaced = upward_includes(src)
    out = [f"src/{u}: not a module of the layer order (add it to ORDER in layer_check.py)"
           for u in sorted(unplaced)]
    out += [f"upward include: src/{inc}" for inc in sorted(set(found) - set(known))]
    out += [f"listed in known_upward.txt but gone (remove the line): {inc}"
            for inc in sorted(set(known) - set(found))]
    return out


def read_known(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return [l.strip() for l in f if l.strip() and not l.startswith("#")]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    known = read_known(os.path.join(os.path.dirname(os.path.abspath(__file__)), "known_upward.txt"))
    out = problems(os.path.join(root, "src"), known)
    for line in out:
        print(line)
    return 1 if out else 0


if __name__ == "__main__":
    sys.exit(main())
