/*
 * Puts a C++ spooler back end behind the C function table the program calls. exportSpoolerBackEnd
 * allocates the handle, has the loader fill it and sets the table's pointers; a later call turns C
 * fields into the printer's types, runs the connection or the page renderer and points its result
 * at storage in the handle. Calls that answer with an outcome run inside guarded, which turns a
 * throw into BEAM_PRINT_FAILED and a line of text. They share that storage, so a result has to be
 * copied before the next call on the same handle.
 */
#include "print_back_end/module_export.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "printing/module_fields.h"

// The handle the program holds: the back end, and what the last call handed out, which
// stays valid until the next call.
struct beam_print_module {
  beam::SpoolerBackEnd backEnd;
  beam::Destination found;
  // The array the C fields of found point to; it lives here because the caller reads it after the
  // call has returned.
  std::vector<beam_print_option> foundOptions;
  std::string text;
  std::string document;
};

namespace beam {
namespace {

using module_fields::textOf;
using module_fields::viewOf;

constexpr std::string_view kFailed = "the printing module failed: ";
// When not even the reason can be kept.
constexpr std::string_view kFailedWithoutMemory = "the printing module failed: out of memory";

// Building the line may itself throw, so the fallback points at a constant that needs no memory.
// The reason is copied because it belongs to the exception, which may be gone once the catch block
// ends.
int failed(beam_print_module& module, beam_print_text& why, const char* what) noexcept {
  try {
    module.text.assign(kFailed);
    module.text.append(what);
    why = textOf(module.text);
  } catch (...) {
    why = textOf(kFailedWithoutMemory);
  }
  return BEAM_PRINT_FAILED;
}

// The call's outcome, or FAILED with why in that text if it threw.
template <typename Call>
int guarded(beam_print_module& module, beam_print_text& why, Call call) noexcept {
  try {
    return call();
  } catch (const std::exception& error) {
    return failed(module, why, error.what());
  } catch (...) {
    return failed(module, why, "an exception of unknown type");
  }
}

void release(beam_print_module* module) noexcept {
  delete module;
}

void watchForEnd(beam_print_module* module, beam_print_must_end mustEnd, void* context) noexcept {
  try {
    std::function<bool()> check;
    // With no check given the function stays empty and is passed on so.
    if (mustEnd != nullptr) check = [mustEnd, context] { return mustEnd(context) != 0; };
    module->backEnd.connection->watchForEnd(std::move(check));
  } catch (...) {
    // Nothing to say it through: the waits then run to their bounds.
  }
}

int findDestination(beam_print_module* module, const beam_print_destination* given,
                    beam_print_destination* found) noexcept {
  return guarded(*module, found->problem, [&] {
    // Kept in the handle, not in a local, because the fields returned point into it. A throw fills
    // in only found->problem.
    module->found = module_fields::destinationOf(*given);
    const SpoolerOutcome outcome = module->backEnd.connection->findDestination(module->found);
    *found = module_fields::fieldsOf(module->found, module->foundOptions);
    return module_fields::outcomeCode(outcome);
  });
}

int submit(beam_print_module* module, const beam_print_destination* destination,
           const char* document, std::size_t documentSize, int format,
           beam_print_text* whatBecame) noexcept {
  return guarded(*module, *whatBecame, [&] {
    const Destination to = module_fields::destinationOf(*destination);
    // Otherwise the last call's line could come back as this one's if the connection writes
    // nothing.
    module->text.clear();
    const SpoolerOutcome outcome =
        module->backEnd.connection->submit(to, std::string_view(document, documentSize),
                                           module_fields::documentFormatOf(format), module->text);
    *whatBecame = textOf(module->text);
    return module_fields::outcomeCode(outcome);
  });
}

int missing(beam_print_module* module, beam_print_text* line) noexcept {
  return guarded(*module, *line, [&] {
    module->text = module->backEnd.pages.missing();
    *line = textOf(module->text);
    return BEAM_PRINT_DONE;
  });
}

int draw(beam_print_module* module, const char* bytes, const unsigned char* codes, std::size_t size,
         double paperWidth, double paperHeight, beam_print_text* document) noexcept {
  return guarded(*module, *document, [&] {
    ReportBytes report;
    // codes runs beside bytes: bytes 12, 65 with codes 1, 0 append 12 as a control code and 65 as
    // text.
    for (std::size_t i = 0; i < size; ++i)
      report.append(static_cast<std::uint8_t>(bytes[i]), codes[i] != 0);
    std::optional<std::string> drawn =
        module->backEnd.pages.draw(report, Paper{paperWidth, paperHeight});
    // Here document stays as the caller set it. Drawn bytes move into the handle, since the local
    // ends with this call.
    if (!drawn) return BEAM_PRINT_NOTHING;
    module->document = std::move(*drawn);
    *document = textOf(module->document);
    return BEAM_PRINT_DONE;
  });
}

}  // namespace

void exportSpoolerBackEnd(const SpoolerBackEndLoader& makeBackEnd,
                          beam_print_back_end* table) noexcept {
  *table = beam_print_back_end{};
  beam_print_module* module = nullptr;
  try {
    module = new beam_print_module;
  } catch (...) {
    table->problem = textOf(kFailedWithoutMemory);
    return;
  }
  // Set before the back end is made, so that the handle can be released even if that throws; the
  // problem's line then lies in the handle too.
  table->module = module;
  table->release = release;
  guarded(*module, table->problem, [&] {
    SpoolerBackEnd& backEnd = module->backEnd;
    backEnd = makeBackEnd();
    // connected stays 0 and the call pointers stay null, just as after a throw, so the outcome of
    // guarded need not be read.
    if (!backEnd.connection) {
      module->text = std::move(backEnd.problem);
      table->problem = textOf(module->text);
      return BEAM_PRINT_DONE;
    }
    table->connected = 1;
    table->watch_for_end = watchForEnd;
    table->find_destination = findDestination;
    table->submit = submit;
    // Null tells the program there is no such function; calling an empty std::function would
    // throw.
    if (backEnd.pages.missing) table->missing = missing;
    if (backEnd.pages.draw) table->draw = draw;
    return BEAM_PRINT_DONE;
  });
}

}  // namespace beam
