#!/usr/bin/env python3
"""tools/check_includes.py on small planted trees: what the layers forbid is refused and
named, what they allow passes."""

import pathlib
import subprocess
import sys
import tempfile

CHECK = pathlib.Path(__file__).resolve().parents[2] / "tools" / "check_includes.py"

# (a file, the line it holds, the problem expected or None when it must pass)
CASES = [
    ("src/report/a.cpp", '#include "listing/listing_layout.h"', None),
    ("src/cli/a.cpp", '#include "map/map_command.h"', None),
    ("src/map/a.cpp", '#include "process/exit_status.h"', None),
    ("src/listing/a.h", '#include "report/printer_report.h"', "listing may not include report"),
    ("src/cli/a.cpp", '#include "report/listing_pass.h"', "cli may not include report"),
    ("src/cli/a.cpp", '#include "dialogue/main_dialogue.h"', "cli may not include dialogue"),
    ("src/map/a.cpp", '#include "printing/printer_port.h"', "map may not include printing"),
    ("src/pathcalc/a.h", '#include "listing/run_settings.h"', "pathcalc may not include listing"),
    ("src/process/a.h", '#include "console/console.h"', "process may not include console"),
    ("src/console/a.cpp", "#include <cairo.h>", "cairo belongs in src/platform/cairo/ alone"),
    ("tests/map/a.cpp", '#include "platform/cairo/map_fonts.h"',
     "tests of map may not include platform/cairo"),
    ("src/newroom/a.cpp", '#include "console/console.h"', "src/newroom is not in the include rules"),
    ("src/CMakeLists.txt", "target_link_libraries(beam_report PUBLIC beam_listing\n  beam_printing)",
     None),
    ("src/CMakeLists.txt", "target_link_libraries(beam_cli PUBLIC beam_map\n  beam_report)",
     "beam_cli may not link beam_report"),
    ("src/CMakeLists.txt", "target_link_libraries(beam_cairo_map PUBLIC beam_curses)",
     "beam_cairo_map may not link beam_curses"),
]


def run(path, line):
    with tempfile.TemporaryDirectory() as root:
        planted = pathlib.Path(root) / path
        planted.parent.mkdir(parents=True)
        planted.write_text(line + "\n")
        result = subprocess.run([sys.executable, str(CHECK), root], capture_output=True, text=True)
        return result.returncode, result.stdout


def main():
    failures = 0
    for path, line, problem in CASES:
        status, output = run(path, line)
        expected = 1 if problem else 0
        if status != expected or (problem and problem not in output):
            failures += 1
            print(f"{path}: {line}: status {status}, wanted {expected}"
                  f"{' naming ' + repr(problem) if problem else ''}; printed {output!r}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
