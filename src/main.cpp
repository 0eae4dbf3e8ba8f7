#include <signal.h>
#include <unistd.h>

#include <langinfo.h>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cli/helper_program.h"
#include "console/console.h"
#include "console/program_exit.h"
#include "console/screen_channel.h"
#include "dialogue/main_dialogue.h"
#include "platform/curses/curses_terminal.h"
#include "platform/posix/end_signals.h"
#include "platform/posix/hang_up.h"
#include "platform/posix/shared_module.h"
#include "platform/posix/steady_clock.h"
#include "print_back_end/module_entry.h"
#include "printing/module_back_end.h"
#include "printing/printer_channel.h"
#include "printing/spooler_bounds.h"
#include "printing/spooler_printer_port.h"

namespace {

constexpr std::string_view kProgram = "beam-headings";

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

std::function<bool()> endSignalAfterGrace(int status) {
  // A terminal that hung up while its SIGHUP was ignored ends the program as one.
  const bool hungUp = status == beam::exit_status::forSignal(SIGHUP);
  return [hungUp, noticed = std::optional<std::chrono::steady_clock::time_point>{}]() mutable {
    if (!hungUp && beam::end_signals::caught() == 0) return false;
    const auto now = std::chrono::steady_clock::now();
    if (!noticed) noticed = now;
    return now - *noticed >= kHandOverGrace;
  };
}

// The printer's libraries (libcups, cairo, fontconfig, libqpdf and some fifty more they
// bring) are loaded when a report begins, from the printing module beside this program:
// a run on the screen alone starts without them.
beam::SpoolerBackEnd loadPrintingModule() {
  namespace module = beam::printing_module;
  const std::optional<std::filesystem::path> own = beam::ownProgramDirectory();
  const std::filesystem::path path =
      own ? *own / module::kFileName
          : std::filesystem::path(BEAM_HELPER_INSTALL_DIR) / module::kFileName;
  const beam::ModuleSymbol entry = beam::loadModuleSymbol(path.string(), module::kEntryName);
  if (entry.address == nullptr) {
    return {nullptr, {}, "cannot load the printing module: " + entry.problem};
  }
  beam_print_back_end table{};
  reinterpret_cast<module::Entry>(entry.address)(&table);
  return beam::spoolerBackEndOf(table);
}

[[noreturn]] void run(beam::SpoolerPrinterPort& printerPort) {
  beam::SteadyClock clock;
  beam::CursesTerminal terminal;
  // While the terminal lives, a wait on the spooler gives way to an end request at once,
  // a hang-up included, which nothing else looks for meanwhile: a wait of no length
  // lets the terminal see it too. That wait lets signals through, so it is made only
  // once the hang-up is known.
  printerPort.watchForEnd([&terminal, &clock] {
    if (terminal.endRequest()) return true;
    if (!beam::hungUp(STDIN_FILENO)) return false;
    terminal.pause(beam::Clock::Duration::zero(), clock);
    return terminal.endRequest().has_value();
  });
  beam::Console console(terminal, clock);
  beam::ScreenChannel screen(console);
  beam::PrinterChannel printer(printerPort, console);
  printer.initialise();
  beam::MainDialogue(console, screen, printer).run();
}

// The screen program until it ends, as its exit status. When it returns, everything of
// the terminal is gone and the terminal has been given back.
int runUntilStopped(beam::SpoolerPrinterPort& printerPort) {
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
  // beam-headings reads every option and starts this program only for the terminal.
  if (argc > 1) {
    std::fprintf(stderr, "%s: unexpected argument '%s' (see --help)\n", kProgram.data(), argv[1]);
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
  beam::SpoolerPrinterPort printerPort(loadPrintingModule);
  const int status = runUntilStopped(printerPort);
  // Any end can leave a report cut short: what was listed is printed now that the
  // terminal is back, within the grace an end signal leaves. The end check that asked
  // the terminal goes first; nothing has talked to the spooler since the terminal went.
  printerPort.watchForEnd(endSignalAfterGrace(status));
  printerPort.handOverCutShort();
  for (const std::string& note : printerPort.notes())
    std::fprintf(stderr, "%s: %s\n", kProgram.data(), note.c_str());
  return status;
}
