#pragma once

#include <string_view>

namespace beam {

// What `beam-headings --help` writes: the one usage text of both programs.
inline constexpr std::string_view kUsageText =
    "Usage: beam-headings [--help | --version]\n"
    "       beam-headings --list [--home=POSITION] [--place=NAME] [--call=CALL]\n"
    "                     [--scope=international|us|both] [--state=NAME|NUMBER]\n"
    "                     [--format=text|csv|json] [--units=mi|km|nmi] [--no-header]\n"
    "\n"
    "Lists the short-path and long-path beam headings and the great-circle distance\n"
    "from your home station to every call-sign prefix, country and U.S. city of its\n"
    "built-in catalogue, on the screen or on the printer (the print spooler's default\n"
    "destination). It needs an 80 x 25 terminal. With --list it writes the listing to\n"
    "standard output instead, for scripts, and needs no terminal.\n"
    "\n"
    "Keys:\n"
    "  Y/N         change the home location or keep it\n"
    "  P/D         output to the printer or the display\n"
    "  I/U/B       list international, U.S. or both\n"
    "  P           pauses a running listing until the next key, which lets it go on;\n"
    "              to leave the program during a listing, close the terminal\n"
    "  A/E/C       at the end: another run, end, or end with the compass\n"
    "  Enter       takes a typed line; Escape clears it\n"
    "  Ctrl+C      stops the program while a line is typed (call sign, home position,\n"
    "              state number); at a one-key question it is taken as an answer, and\n"
    "              a running listing ignores it\n"
    "  Left/Right, End, Insert, Delete, Backspace, Ctrl+End   edit a typed line\n"
    "\n"
    "Options:\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "  --list      write the listing to standard output and end; with it, in any order:\n"
    "    --home=POSITION   the home position: 40,47,N,73,58,W (stricter than the home\n"
    "                      entry: every number present, minutes below 60, N/S and E/W\n"
    "                      in either case), decimal degrees 40.78,-73.97 (north and\n"
    "                      east positive) or a grid locator such as FN31pr; default\n"
    "                      the built-in home\n"
    "    --place=NAME      the place name in the header (default: the built-in name\n"
    "                      with the built-in home, else none)\n"
    "    --call=CALL       the call sign in the header\n"
    "    --scope=SCOPE     international, us or both (the default)\n"
    "    --state=STATE     one U.S. state by its name, its postal abbreviation (TX, DC)\n"
    "                      or its number in the state menu (52: all states); implies\n"
    "                      --scope=us, e.g. --state=tx\n"
    "    --format=FORMAT   text, the screen listing's layout (the default), csv or json,\n"
    "                      e.g. --format=json --home=jo62qm\n"
    "    --units=UNIT      distances in mi (the default), km or nmi, e.g. --units=km\n"
    "    --no-header       a CSV without its header row, e.g. --format=csv --no-header\n";

}  // namespace beam
