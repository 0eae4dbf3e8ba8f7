#include <unistd.h>

#include <langinfo.h>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/list_command.h"
#include "console/console.h"
#include "console/program_exit.h"
#include "console/screen_channel.h"
#include "dialogue/main_dialogue.h"
#include "platform/cups/cups_printer_port.h"
#include "platform/curses/curses_terminal.h"
#include "platform/posix/end_signals.h"
#include "platform/posix/steady_clock.h"
#include "printing/printer_channel.h"
#include "printing/spooler_bounds.h"

namespace {

constexpr std::string_view kProgram = "beam-headings";

constexpr std::string_view kUsage =
    "Usage: beam-headings [--help | --version]\n"
    "       beam-headings --list [--home=POSITION] [--place=NAME] [--call=CALL]\n"
    "                     [--scope=international|us|both] [--state=NAME|NUMBER]\n"
    "                     [--format=text|csv]\n"
    "       beam-headings --map=FILE [--paper=a4|letter] [--units=mi|km|nmi]\n"
    "                     [the --list options but --format]\n"
    "\n"
    "Lists the short-path and long-path beam headings and the great-circle distance\n"
    "from your home station to every call-sign prefix, country and U.S. city of its\n"
    "built-in catalogue, on the screen or on the printer (the print spooler's default\n"
    "destination). It needs an 80 x 25 terminal. With --list it writes the listing to\n"
    "standard output instead, for scripts, and needs no terminal; with --map it\n"
    "draws the great-circle map centred on the home into a file.\n"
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
    "  --list      write the listing to standard output and end; after it:\n"
    "    --home=POSITION   the home position: 40,47,N,73,58,W as the home entry takes\n"
    "                      it, decimal degrees 40.78,-73.97 (north and east positive)\n"
    "                      or a grid locator such as FN31pr; default the built-in home\n"
    "    --place=NAME      the place name in the header (default: the built-in name\n"
    "                      with the built-in home, else none)\n"
    "    --call=CALL       the call sign in the header\n"
    "    --scope=SCOPE     international, us or both (the default)\n"
    "    --state=STATE     one U.S. state by its name or its number in the state menu\n"
    "                      (52: all states); implies --scope=us\n"
    "    --format=FORMAT   text, the screen listing's layout (the default), or csv\n"
    "  --map=FILE  draw the great-circle map centred on the home (one page; PDF, SVG\n"
    "              or PNG by the file's extension; - writes PDF to standard output),\n"
    "              with --home, --place, --call, --scope and --state as above, and:\n"
    "    --paper=PAPER     a4 (the default) or letter\n"
    "    --units=UNIT      the distance rings in mi (the default), km or nmi\n";

// Glyphs of the panel and the compass need UTF-8. A locale that cannot show them (an
// unset LANG in a container, say) still runs on a UTF-8 terminal nearly everywhere.
void chooseLocale() {
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// Once the terminal is given back, a report cut short is still handed over. An end
// signal, the one that stopped the program or one that comes meanwhile, leaves that
// hand-over a little time to finish, so that the program still ends within a second.
constexpr std::chrono::milliseconds kHandOverGrace = beam::spooler_bounds::kHandOverGrace;

std::function<bool()> endSignalAfterGrace() {
  return [noticed = std::optional<std::chrono::steady_clock::time_point>{}]() mutable {
    if (beam::end_signals::caught() == 0) return false;
    const auto now = std::chrono::steady_clock::now();
    if (!noticed) noticed = now;
    return now - *noticed >= kHandOverGrace;
  };
}

[[noreturn]] void run(beam::CupsPrinterPort& printerPort) {
  beam::SteadyClock clock;
  beam::CursesTerminal terminal;
  // While the terminal lives, a wait on the spooler gives way to an end request at once.
  printerPort.watchForEnd([&terminal] { return terminal.endRequest().has_value(); });
  beam::Console console(terminal, clock);
  beam::ScreenChannel screen(console);
  beam::PrinterChannel printer(printerPort, console);
  printer.initialise();
  beam::MainDialogue(console, screen, printer).run();
}

// The screen program until it ends, as its exit status. When it returns, everything of
// the terminal is gone and the terminal has been given back.
int runUntilStopped(beam::CupsPrinterPort& printerPort) {
  try {
    run(printerPort);
  } catch (const beam::ProgramExit& exit) {
    return exit.status;
  } catch (const beam::TerminalUnavailable& error) {
    std::fprintf(stderr, "%s: %s\n", kProgram.data(), error.what());
    return beam::exit_status::kUsage;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", kProgram.data(), error.what());
    return beam::exit_status::kInternal;
  } catch (...) {
    std::fprintf(stderr, "%s: internal error\n", kProgram.data());
    return beam::exit_status::kInternal;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--list") {
    return beam::listOnStandardOutput(std::vector<std::string_view>(argv + 2, argv + argc));
  }
  if (argc > 1) {
    std::string_view argument = argv[1];
    if (argc == 2 && argument == "--help") {
      std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
      return beam::exit_status::kOrderly;
    }
    if (argc == 2 && argument == "--version") {
      std::printf("%s %s\n", kProgram.data(), BEAM_VERSION);
      return beam::exit_status::kOrderly;
    }
    bool firstIsOption = argument == "--help" || argument == "--version";
    const char* unexpected = argc > 2 && firstIsOption ? argv[2] : argv[1];
    std::fprintf(stderr, "%s: unexpected argument '%s' (see --help)\n", kProgram.data(),
                 unexpected);
    return beam::exit_status::kUsage;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "%s: standard input and output must be a terminal\n", kProgram.data());
    return beam::exit_status::kUsage;
  }
  chooseLocale();
  // From here until the process exits, a signal that would end it leaves the terminal
  // in order first.
  beam::end_signals::install();
  beam::CupsPrinterPort printerPort;
  const int status = runUntilStopped(printerPort);
  // Any end can leave a report cut short: what was listed is printed now that the
  // terminal is back, within the grace an end signal leaves. The end check that asked
  // the terminal goes first; nothing has talked to the spooler since the terminal went.
  printerPort.watchForEnd(endSignalAfterGrace());
  printerPort.handOverCutShort();
  return status;
}
