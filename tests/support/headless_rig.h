#pragma once

#include "console/console.h"
#include "console/screen_channel.h"
#include "printing/printer_channel.h"
#include "support/console_printers.h"
#include "support/memory_printer_port.h"
#include "support/scripted_terminal.h"
#include "support/virtual_clock.h"
#include "support/watched_terminal.h"

namespace beam::testing {

// What the program stands on, headless: a virtual clock, a scripted keyboard seen
// through a terminal that lets a test act at each poll, screen shown and end check, the
// one console and its screen channel, and a printer that keeps its bytes in memory.
// Every whole-run test builds on it.
struct HeadlessRig {
  VirtualClock clock;
  ScriptedTerminal terminal{clock};
  WatchedTerminal watched{terminal};
  Console console{watched, clock};
  ScreenChannel screen{console};
  MemoryPrinterPort port;
  PrinterChannel printer{port, console};
};

}  // namespace beam::testing
