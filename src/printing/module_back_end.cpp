#include "printing/module_back_end.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "printing/module_fields.h"

namespace beam {
namespace {

using module_fields::viewOf;

// A call that failed inside the module without saying why.
constexpr std::string_view kModuleFailed = "the printing module failed";

std::string problemOf(beam_print_text why) {
  const std::string_view text = viewOf(why);
  return std::string(text.empty() ? kModuleFailed : text);
}

// The module's handle and the program's end check it asks, shared by every part of the
// back end: the last part to go releases it.
struct ModuleHandle {
  explicit ModuleHandle(const beam_print_back_end& table) : table(table) {}
  ~ModuleHandle() { table.release(table.module); }
  ModuleHandle(const ModuleHandle&) = delete;
  ModuleHandle& operator=(const ModuleHandle&) = delete;

  const beam_print_back_end table;
  std::function<bool()> mustEnd;
};

// The end check as the module calls it: nothing thrown goes back into the module.
int askMustEnd(void* context) noexcept {
  try {
    return static_cast<const ModuleHandle*>(context)->mustEnd() ? 1 : 0;
  } catch (...) {
    return 1;  // a check that cannot answer ends the wait rather than let it run on
  }
}

class ModuleConnection final : public SpoolerConnection {
 public:
  explicit ModuleConnection(std::shared_ptr<ModuleHandle> handle) : handle_(std::move(handle)) {}

  void watchForEnd(std::function<bool()> mustEnd) override {
    handle_->mustEnd = std::move(mustEnd);
    table().watch_for_end(table().module, handle_->mustEnd ? askMustEnd : nullptr, handle_.get());
  }

  SpoolerOutcome findDestination(Destination& destination) override {
    std::vector<beam_print_option> options;
    const beam_print_destination given = module_fields::fieldsOf(destination, options);
    beam_print_destination found{};
    const int outcome = table().find_destination(table().module, &given, &found);
    if (outcome == BEAM_PRINT_FAILED) {
      destination.problem = problemOf(found.problem);
      return SpoolerOutcome::Refused;
    }
    destination = module_fields::destinationOf(found);
    return module_fields::spoolerOutcomeOf(outcome);
  }

  SpoolerOutcome submit(const Destination& destination, std::string_view document,
                        DocumentFormat format, std::string& whatBecame) override {
    std::vector<beam_print_option> options;
    const beam_print_destination to = module_fields::fieldsOf(destination, options);
    beam_print_text line{};
    const int outcome = table().submit(table().module, &to, document.data(), document.size(),
                                       module_fields::formatCode(format), &line);
    whatBecame = outcome == BEAM_PRINT_FAILED ? problemOf(line) : std::string(viewOf(line));
    return module_fields::spoolerOutcomeOf(outcome);
  }

 private:
  const beam_print_back_end& table() const { return handle_->table; }

  std::shared_ptr<ModuleHandle> handle_;
};

PageRenderer pageRendererOf(const std::shared_ptr<ModuleHandle>& handle) {
  PageRenderer pages;
  const beam_print_back_end& table = handle->table;
  if (table.missing != nullptr) {
    pages.missing = [handle] {
      beam_print_text line{};
      const int outcome = handle->table.missing(handle->table.module, &line);
      return outcome == BEAM_PRINT_DONE ? std::string(viewOf(line)) : problemOf(line);
    };
  }
  if (table.draw != nullptr) {
    pages.draw = [handle](const ReportBytes& report,
                          const Paper& paper) -> std::optional<std::string> {
      std::vector<unsigned char> codes(report.size());
      for (std::size_t i = 0; i < report.size(); ++i)
        codes[i] = report.isCode(i) ? 1 : 0;
      beam_print_text document{};
      const int outcome =
          handle->table.draw(handle->table.module, report.bytes().data(), codes.data(),
                             report.size(), paper.width, paper.height, &document);
      // A failure inside the module is pages that could not be drawn, as the port says.
      if (outcome != BEAM_PRINT_DONE) return std::nullopt;
      return std::string(viewOf(document));
    };
  }
  return pages;
}

}  // namespace

SpoolerBackEnd spoolerBackEndOf(const beam_print_back_end& table) {
  if (table.module == nullptr || table.release == nullptr) {
    return {nullptr, {}, problemOf(table.problem)};  // the module could not even hold a handle
  }
  std::shared_ptr<ModuleHandle> handle;
  try {
    handle = std::make_shared<ModuleHandle>(table);
  } catch (...) {
    table.release(table.module);
    throw;
  }
  // Copied before the handle, which holds the text, goes.
  if (table.connected == 0) return {nullptr, {}, std::string(viewOf(table.problem))};
  if (table.watch_for_end == nullptr || table.find_destination == nullptr ||
      table.submit == nullptr) {
    return {nullptr, {}, std::string(kModuleFailed)};
  }
  return {std::make_unique<ModuleConnection>(handle), pageRendererOf(handle), {}};
}

}  // namespace beam
