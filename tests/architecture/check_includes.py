#!/usr/bin/env python3
"""Fails when an include line of src/ or apps/ runs against the folder order of layers.txt.

Usage: check_includes.py ROOT [TABLE]

Every `#include "..."` (and `#include <...>` of the game's own folders) is resolved the way the
compiler resolves it here: next to the including file first, otherwise from src/. The folder of the
included file must be the including file's own folder or one the table allows it. Each offence is
printed as FILE:LINE with what is allowed instead; the status is 1 if there is any.
"""

import pathlib
import re
import sys

SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".h.in", ".cpp.in")
SCANNED_TREES = ("src", "apps")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


class TableError(Exception):
    pass


def read_table(path):
    """The table as {folder: set of folders it may include}, in the order it lists them.

    A folder may name only folders listed above it: then every include goes from a later line to an
    earlier one, and no chain of includes can close a loop."""
    allowed = {}
    for number, raw in enumerate(pathlib.Path(path).read_text().splitlines(), start=1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        folder, colon, below = line.partition(":")
        folder = folder.strip()
        if not colon or not folder:
            raise TableError(f"{path}:{number}: expected 'folder: folders it may include', found '{raw}'")
        if folder in allowed:
            raise TableError(f"{path}:{number}: {folder} is listed twice")
        names = below.split()
        for name in names:
            if name not in allowed:
                raise TableError(f"{path}:{number}: {folder} may include only folders listed above it, "
                                 f"and {name} is not (a loop would become possible)")
        allowed[folder] = set(names)
    return allowed


def folder_of(relative_path, folders):
    """The table's folder a path belongs to (the longest that holds it), or None.

    Folders of src/ are named from src/, the others from the root."""
    parts = relative_path.parts
    named = parts[1:] if parts and parts[0] == "src" else parts
    best = None
    for folder in folders:
        depth = len(folder.split("/"))
        if tuple(folder.split("/")) == tuple(named[:depth]) and (best is None or depth > len(best.split("/"))):
            best = folder
    return best


def included_path(root, including_file, quote, name):
    """Where an include line leads, relative to root: next to the including file for a quoted name
    that is there, else from src/ (also for generated headers, which exist only in the build tree)."""
    if quote == '"':
        beside = including_file.parent / name
        if beside.is_file():
            return beside.resolve().relative_to(root.resolve())
    return pathlib.PurePath("src") / name


def offences(root, allowed):
    """Every include against the table, as (file, line, message), in file order."""
    root = pathlib.Path(root)
    folders = list(allowed)
    game_folders = {folder.split("/")[0] for folder in folders}
    found = []
    for tree in SCANNED_TREES:
        for path in sorted((root / tree).rglob("*")):
            if not path.is_file() or not path.name.endswith(SOURCE_ENDINGS):
                continue
            relative = path.relative_to(root)
            own = folder_of(relative, folders)
            if own is None:
                found.append((relative, 0, "is in no folder of tests/architecture/layers.txt: give its folder "
                                           "a line there, in its place in the order"))
                continue
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), start=1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                quote, name = match.groups()
                if quote == "<" and name.split("/")[0] not in game_folders:
                    continue  # a system or library header
                target = folder_of(included_path(root, path, quote, name), folders)
                if target is None:
                    found.append((relative, number, f'includes "{name}", which is in no folder of the table'))
                elif target != own and target not in allowed[own]:
                    may = " ".join(sorted(allowed[own])) or "nothing outside itself"
                    found.append((relative, number, f'{own} may not include {target} ("{name}"); '
                                                    f"{own} may include: {may}"))
    return found


def main(arguments):
    if len(arguments) not in (2, 3):
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    root = pathlib.Path(arguments[1])
    table = pathlib.Path(arguments[2]) if len(arguments) == 3 else root / "tests/architecture/layers.txt"
    try:
        allowed = read_table(table)
    except (OSError, TableError) as error:
        print(error, file=sys.stderr)
        return 1
    found = offences(root, allowed)
    for path, line, message in found:
        print(f"{path}:{line}: {message}" if line else f"{path}: {message}")
    if found:
        print(f"{len(found)} include(s) against {table}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
