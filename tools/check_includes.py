#!/usr/bin/env python3
"""Checks the include rules of the code map (ARCHITECTURE.md).

Each system library is included only in the platform room that wraps it, and in that
room's tests. Inside src/, a room includes only its own headers and those of the rooms
below it, and its library (src/CMakeLists.txt) links only those rooms' libraries.
Prints every include or link that breaks a rule, as file:line: the line, and why;
exits 1 when there is one.

    tools/check_includes.py [ROOT]
"""

import pathlib
import re
import sys

# A system library, how its headers are named, and the only folders that may name them.
SYSTEM_LIBRARIES = [
    ("curses", re.compile(r"^(n?cursesw?\.h|n?cursesw?/.*|term\.h|panel\.h)$"),
     # bench/processes/: the one-line curses program the screen's start is measured against
     ("src/platform/curses/", "tests/platform/curses/", "bench/processes/")),
    ("libcups", re.compile(r"^cups/"),
     ("src/platform/cups/", "tests/platform/cups/")),
    ("cairo", re.compile(r"^cairo(-[a-z]+)?\.h$|^cairo/"),
     ("src/platform/cairo/", "tests/platform/cairo/")),
    ("libqpdf", re.compile(r"^qpdf/"),
     ("src/platform/qpdf/", "tests/platform/qpdf/")),
    ("the loader", re.compile(r"^dlfcn\.h$"),
     ("src/platform/posix/", "tests/platform/posix/")),
    ("libpng", re.compile(r"^png\.h$|^libpng"),
     ("src/platform/png/", "tests/platform/png/")),
    ("fontconfig", re.compile(r"^(fontconfig/|ft2build\.h$|freetype)"),
     ("src/platform/cairo/", "tests/platform/cairo/")),
    ("libnova", re.compile(r"^libnova/"),
     ("src/platform/nova/", "tests/platform/nova/")),
    ("hamlib", re.compile(r"^hamlib/"),
     ("src/platform/hamlib/", "tests/platform/hamlib/")),
    ("utf8proc", re.compile(r"^utf8proc\.h$"),
     ("src/platform/utf8proc/", "tests/platform/utf8proc/")),
    # Header-only: the listing for scripts writes its JSON with it, and nothing else.
    ("nlohmann-json", re.compile(r"^nlohmann/"), ("src/cli/", "tests/cli/")),
]

# The rooms of src/ and the rooms each may include: its own and those below it.
#   dialogue -> report -> printing -> console
#   cli -> map -> listing -> pathcalc -> catalogue;  listing -> console;  report -> listing
# The ways in for scripts and the map (cli, map) stand on the pure listing and never on
# the screen pass, the printed report or the dialogue. A platform room stands on console
# and printing; curses waits on posix's end signals, cairo draws the map's layout and
# hands its picture to png. print_back_end puts the spooler's back end together from
# cups, cairo and qpdf; nothing else joins platform rooms but the programs.
CORE = {"process", "console", "printing", "catalogue", "pathcalc", "listing", "report",
        "dialogue", "cli", "map", "rotator"}
BELOW_LISTING = {"listing", "console", "pathcalc", "catalogue"}
MAY_INCLUDE = {
    "process": {"process"},
    "console": {"console"},
    "printing": {"printing", "console"},
    "catalogue": {"catalogue"},
    "pathcalc": {"pathcalc", "catalogue"},
    "listing": BELOW_LISTING,
    "report": BELOW_LISTING | {"report", "printing"},
    "dialogue": BELOW_LISTING | {"dialogue", "report", "printing"},
    "cli": BELOW_LISTING | {"cli", "map"},
    "map": BELOW_LISTING | {"map"},
    "rotator": {"rotator", "console"},
    "platform/posix": {"platform/posix", "console"},
    "platform/curses": {"platform/curses", "platform/posix", "platform/utf8proc", "console"},
    "platform/utf8proc": {"platform/utf8proc", "platform/posix"},
    "platform/cairo": {"platform/cairo", "platform/png", "printing", "console", "map"},
    "platform/png": {"platform/png"},
    "platform/nova": {"platform/nova"},
    "platform/cups": {"platform/cups", "printing", "console"},
    "platform/qpdf": {"platform/qpdf"},
    "print_back_end": {"print_back_end", "platform/cups", "platform/cairo", "platform/qpdf",
                       "printing", "console"},
    "platform/hamlib": {"platform/hamlib", "rotator", "console"},
}
# The exit statuses are a leaf every room may name.
MAY_INCLUDE = {room: allowed | {"process"} for room, allowed in MAY_INCLUDE.items()}
ROOMS = set(MAY_INCLUDE)
# The programs: the one a user starts reads the arguments (launcher_main.cpp) and puts the
# interactive run together from every room but those of the printing module's libraries
# (and the map's), which it opens for a report (screen_program.cpp).
MAY_INCLUDE["screen_program.cpp"] = ROOMS - {"platform/cups", "platform/cairo", "platform/qpdf",
                                             "platform/png"}
MAY_INCLUDE["screen_program.h"] = {"cli"}
MAY_INCLUDE["launcher_main.cpp"] = CORE
# The map program draws with cairo but loads neither curses nor libcups; it notes end
# signals, so that its temporary file goes first.
MAY_INCLUDE["map_main.cpp"] = CORE | {"platform/cairo", "platform/png", "platform/posix",
                                     "platform/nova"}
# The rotator program turns the antenna through Hamlib, and notes end signals to stop it.
MAY_INCLUDE["rotator_main.cpp"] = CORE | {"platform/hamlib", "platform/posix"}
# The generator of the JSON listing's built-in members: the catalogue through cli's writer.
MAY_INCLUDE["json_rows_main.cpp"] = {"cli", "catalogue", "listing"}
# The printing module, which beam-headings opens for a report, is the back end alone.
MAY_INCLUDE["printing_module_main.cpp"] = {"print_back_end", "printing"}

# Headers every room may name: pure facts with nothing but the standard library under
# them, so that naming one links nothing (the sheets, for the report and the map alike).
LEAF_HEADERS = {"printing/paper.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCES = ("src", "tests", "bench", "fuzz")


def room_of_path(parts):
    """The room a path inside src/ (or a quoted include) names, or None."""
    if not parts:
        return None
    if parts[0] == "platform":
        return "platform/" + parts[1] if len(parts) > 2 else None
    return parts[0] if len(parts) > 1 else None


def check_file(root, path):
    relative = path.relative_to(root).as_posix()
    parts = relative.split("/")
    including = None
    if parts[0] == "src":
        including = parts[1] if len(parts) == 2 else room_of_path(parts[1:])
    tests_of_core = parts[0] == "tests" and len(parts) > 2 and parts[1] in CORE

    problems = []
    lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
    for number, line in enumerate(lines, start=1):
        match = INCLUDE.match(line)
        if not match:
            continue
        header = match.group(2)
        where = f"{relative}:{number}: {line.strip()}"

        for library, pattern, rooms in SYSTEM_LIBRARIES:
            if pattern.search(header) and not relative.startswith(rooms):
                problems.append(f"{where}: {library} belongs in {rooms[0]} alone")

        if match.group(1) != '"':
            continue
        if relative.removeprefix("src/") in LEAF_HEADERS:
            problems.append(f"{where}: a leaf header includes only the standard library")
            continue
        if header in LEAF_HEADERS:
            continue
        target = room_of_path(header.split("/"))
        if target not in ROOMS:
            continue
        if including is not None:
            if including not in MAY_INCLUDE:
                problems.append(f"{where}: src/{including} is not in the include rules; "
                                f"add it to {pathlib.Path(__file__).name}")
            elif target not in MAY_INCLUDE[including]:
                problems.append(f"{where}: {including} may not include {target}")
        elif tests_of_core and target.startswith("platform/"):
            problems.append(f"{where}: tests of {parts[1]} may not include {target}")
    return problems


# A room's library in src/CMakeLists.txt: beam_<name>, the platform rooms by their library.
LIBRARY_ROOMS = {"posix": "platform/posix", "curses": "platform/curses",
                 "cairo": "platform/cairo", "cairo_font": "platform/cairo",
                 "cairo_map": "platform/cairo", "png": "platform/png", "cups": "platform/cups",
                 "qpdf": "platform/qpdf", "hamlib": "platform/hamlib", "nova": "platform/nova",
                 "utf8proc": "platform/utf8proc"}
LINK = re.compile(r"target_link_libraries\(\s*(beam_\w+)([^)]*)\)", re.S)


def library_room(name):
    """The room a beam_ library is, or None (beam_core and the like gather rooms)."""
    room = name.removeprefix("beam_")
    room = LIBRARY_ROOMS.get(room, room)
    return room if room in MAY_INCLUDE else None


def check_links(root):
    cmake = root / "src" / "CMakeLists.txt"
    if not cmake.is_file():
        return []
    text = cmake.read_text(encoding="utf-8")
    problems = []
    for match in LINK.finditer(text):
        room = library_room(match.group(1))
        if room is None:
            continue
        number = text.count("\n", 0, match.start()) + 1
        for linked in re.findall(r"\bbeam_\w+", match.group(2)):
            target = library_room(linked)
            if target is not None and target not in MAY_INCLUDE[room]:
                problems.append(f"src/CMakeLists.txt:{number}: {match.group(1)} may not link "
                                f"{linked} ({room} may not include {target})")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    problems = check_links(root)
    for top in SOURCES:
        for path in sorted((root / top).rglob("*")):
            if path.suffix in (".cpp", ".h") and path.is_file():
                problems += check_file(root, path)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
