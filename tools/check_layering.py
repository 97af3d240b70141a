#!/usr/bin/env python3
"""Checks who may include whom.

- Engine rooms: a room lists in its DEPS only rooms called before it in
  engine/CMakeLists.txt, and its sources include only its own room and the rooms
  it depends on (directly or through them).
- The engine includes nothing of the repository's other folders (game/, tests/,
  bench/, tools/), and the game nothing of tests/, bench/ or tools/.
- The game's folders sit in layers (GAME_LAYERS); a folder includes only its own
  layer and the layers below. Files directly in game/ (main.cpp, register.*) put
  the layers together and may include any of them.

Prints every violation as "file:line: what" and exits 1 when there is one.
Usage: check_layering.py [REPOSITORY_ROOT]
"""

import os
import re
import sys

# The game's folders from the bottom up; folders of one layer may include each other.
GAME_LAYERS = [
    ("helpers", "input"),
    ("model",),
    ("shell",),
    ("minigames", "demo"),
]

SOURCE_SUFFIXES = (".cpp", ".h")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
ROOM_CALL = re.compile(r"velbrooke_room\s*\((.*?)\)", re.S)


class Report:
    def __init__(self):
        self.problems = []

    def add(self, path, line, what):
        self.problems.append(f"{path}:{line}: {what}")


def read_rooms(root, report):
    """The rooms of engine/CMakeLists.txt in call order: name -> (index, dirs, deps, line)."""
    cmake = os.path.join(root, "engine", "CMakeLists.txt")
    try:
        with open(cmake, encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        report.add("engine/CMakeLists.txt", 1, f"cannot read: {e.strerror}")
        return {}
    # Comments out, keeping the line count.
    text = re.sub(r"#[^\n]*", "", text)
    rooms = {}
    for match in ROOM_CALL.finditer(text):
        line = text.count("\n", 0, match.start()) + 1
        words = match.group(1).split()
        if not words:
            continue
        name, section, dirs, deps = words[0], None, [], []
        for word in words[1:]:
            if word in ("DIRS", "DEPS"):
                section = word
            elif section == "DIRS":
                dirs.append(word)
            elif section == "DEPS":
                deps.append(word)
        if name in rooms:
            report.add("engine/CMakeLists.txt", line, f"room {name} is defined twice")
            continue
        rooms[name] = (len(rooms), dirs, deps, line)
    if not rooms:
        report.add("engine/CMakeLists.txt", 1, "no velbrooke_room calls found")
    return rooms


def check_room_order(rooms, report):
    """Each room's DEPS name only rooms called before it; returns each room's reachable rooms."""
    for name, (index, _, deps, line) in rooms.items():
        for dep in deps:
            if dep in rooms and rooms[dep][0] >= index:
                report.add("engine/CMakeLists.txt", line, f"{name} depends on {dep}, which is listed after it")
    reachable = {}
    for name in sorted(rooms, key=lambda n: rooms[n][0]):
        seen = {name}
        for dep in rooms[name][2]:
            if dep in rooms and rooms[dep][0] < rooms[name][0]:
                seen |= reachable.get(dep, {dep})
        reachable[name] = seen
    return reachable


def source_files(root, top):
    """Every .cpp and .h under root/top, as paths relative to root with forward slashes."""
    found = []
    for folder, dirs, files in os.walk(os.path.join(root, top)):
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                found.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return found


def includes(root, path):
    """(line, included path relative to root) for every include of a file of the repository."""
    result = []
    try:
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            lines = f.readlines()
    except OSError:
        return result
    here = os.path.dirname(path)
    for number, text in enumerate(lines, 1):
        match = INCLUDE.match(text)
        if not match:
            continue
        name = match.group(1)
        # A quoted include may be relative to the including file.
        beside = os.path.normpath(os.path.join(here, name)).replace(os.sep, "/")
        if not name.startswith(("engine/", "game/")) and os.path.isfile(os.path.join(root, beside)):
            name = beside
        result.append((number, name))
    return result


def first_folder(path, top):
    """The folder right under top/ that holds path ("render" for engine/render/x.h), or None."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == top else None


def room_of_path(path, dirs_of):
    """The room whose DIRS hold path (engine/... relative to the root); the longest match wins."""
    if not path.startswith("engine/"):
        return None
    inside = path[len("engine/"):]
    best, best_length = None, -1
    for room, dirs in dirs_of.items():
        for d in dirs:
            d = d.strip("/")
            if (inside == d or inside.startswith(d + "/")) and len(d) > best_length:
                best, best_length = room, len(d)
    return best


def check_engine(root, rooms, reachable, report):
    dirs_of = {name: dirs for name, (_, dirs, _, _) in rooms.items()}
    for path in source_files(root, "engine"):
        folder = first_folder(path, "engine")
        if folder is None:
            report.add(path, 1, "engine sources belong in a room's folder")
            continue
        room = room_of_path(path, dirs_of)
        if room is None:
            report.add(path, 1, f"engine/{folder} is in no room of engine/CMakeLists.txt")
            continue
        for line, name in includes(root, path):
            if name.startswith(("game/", "tests/", "bench/", "tools/")):
                report.add(path, line, f"the engine includes {name}")
                continue
            other = room_of_path(name, dirs_of)
            if other is None or other in reachable.get(room, ()):
                continue
            if rooms[other][0] > rooms[room][0]:
                report.add(path, line, f"{room} includes {name} of {other}, which is listed after it")
            else:
                report.add(path, line, f"{room} includes {name} of {other}, which it does not depend on")


def check_game(root, report):
    layer_of = {}
    for level, folders in enumerate(GAME_LAYERS):
        for folder in folders:
            layer_of[folder] = level
    for path in source_files(root, "game"):
        folder = first_folder(path, "game")
        if folder is None:
            continue  # game/main.cpp, game/register.*: they put the layers together
        level = layer_of.get(folder)
        if level is None:
            report.add(path, 1, f"game/{folder} is in no layer of GAME_LAYERS in tools/check_layering.py")
            continue
        for line, name in includes(root, path):
            if name.startswith(("tests/", "bench/", "tools/")):
                report.add(path, line, f"game code includes {name}")
                continue
            if not name.startswith("game/"):
                continue
            target = first_folder(name, "game")
            if target is None:
                report.add(path, line, f"game/{folder} includes {name}, which puts the layers together")
                continue
            other = layer_of.get(target)
            if other is None:
                continue  # reported at the files of that folder
            if other <= level:
                continue
            report.add(path, line, f"game/{folder} includes {name}: game/{target} sits above it")


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    report = Report()
    rooms = read_rooms(root, report)
    reachable = check_room_order(rooms, report)
    check_engine(root, rooms, reachable, report)
    check_game(root, report)
    for problem in report.problems:
        print(problem)
    if report.problems:
        print(f"layering: {len(report.problems)} problem(s)")
        return 1
    print("layering: no problems")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
