#pragma once

#include <string_view>
#include <vector>

#include "printing/module_interface.h"
#include "printing/spooler_connection.h"

// The printing module's C fields and the printer's own types, both ways: the one
// translation both sides of the boundary use, so that neither can drift from the other.
namespace beam::module_fields {

constexpr beam_print_text textOf(std::string_view text) {
  return {text.data(), text.size()};
}
constexpr std::string_view viewOf(beam_print_text text) {
  return text.data == nullptr ? std::string_view() : std::string_view(text.data, text.size);
}

int outcomeCode(SpoolerOutcome outcome);
// A failure inside the module, or a code this build does not know, is a refusal.
SpoolerOutcome spoolerOutcomeOf(int code);

int formatCode(DocumentFormat format);
DocumentFormat documentFormatOf(int code);

// The destination's fields pointing into it, its job options into options; both must
// outlive what is returned.
beam_print_destination fieldsOf(const Destination& destination,
                                std::vector<beam_print_option>& options);
Destination destinationOf(const beam_print_destination& fields);

}  // namespace beam::module_fields
