/*
 * Translates between the printer's C++ types and the plain structs and integer codes of the C
 * boundary. Outcomes and media conditions go through tables searched in either direction, the
 * document format through a single comparison, and a value without a match falls back to a fixed
 * choice instead of failing. Whole destinations go out through fieldsOf, which lends pointers into
 * its arguments, and come back through destinationOf, which builds a new Destination.
 */
#include "printing/module_fields.h"

#include <cstddef>
#include <string>

namespace beam::module_fields {
namespace {

// Each of the printer's values beside its code at the boundary: one row a value, read
// either way.
template <typename Value>
struct CodeRow {
  Value value;
  int code;
};

constexpr CodeRow<MediaCondition> kMediaCodes[] = {
    {MediaCondition::Loaded, BEAM_PRINT_MEDIA_LOADED},
    {MediaCondition::EmptyWarning, BEAM_PRINT_MEDIA_EMPTY_WARNING},
    {MediaCondition::Empty, BEAM_PRINT_MEDIA_EMPTY},
};

// BEAM_PRINT_NOTHING (6) and BEAM_PRINT_FAILED (7) have no row, so both read as Refused; a caller
// that must tell them apart has to test the code first.
constexpr CodeRow<SpoolerOutcome> kOutcomeCodes[] = {
    {SpoolerOutcome::Done, BEAM_PRINT_DONE},
    {SpoolerOutcome::Unreachable, BEAM_PRINT_UNREACHABLE},
    {SpoolerOutcome::NoDestination, BEAM_PRINT_NO_DESTINATION},
    {SpoolerOutcome::NoAnswer, BEAM_PRINT_NO_ANSWER},
    {SpoolerOutcome::Refused, BEAM_PRINT_REFUSED},
    {SpoolerOutcome::Ended, BEAM_PRINT_ENDED},
};

template <typename Value, std::size_t N>
int codeIn(const CodeRow<Value> (&rows)[N], Value value, int otherwise) {
  for (const CodeRow<Value>& row : rows) {
    if (row.value == value) return row.code;
  }
  return otherwise;
}

// The first matching row wins, so a value survives the round trip only while no value or code
// appears twice: Ended gives 5, and 5 gives Ended.
template <typename Value, std::size_t N>
Value valueIn(const CodeRow<Value> (&rows)[N], int code, Value otherwise) {
  for (const CodeRow<Value>& row : rows) {
    if (row.code == code) return row.value;
  }
  return otherwise;
}

int mediaCode(MediaCondition media) {
  return codeIn(kMediaCodes, media, BEAM_PRINT_MEDIA_LOADED);
}

MediaCondition mediaConditionOf(int code) {
  return valueIn(kMediaCodes, code, MediaCondition::Loaded);
}

}  // namespace

int outcomeCode(SpoolerOutcome outcome) {
  return codeIn(kOutcomeCodes, outcome, BEAM_PRINT_REFUSED);
}

SpoolerOutcome spoolerOutcomeOf(int code) {
  return valueIn(kOutcomeCodes, code, SpoolerOutcome::Refused);
}

int formatCode(DocumentFormat format) {
  return format == DocumentFormat::Pdf ? BEAM_PRINT_FORMAT_PDF : BEAM_PRINT_FORMAT_RAW;
}

// An unknown code, such as 9, is read as raw.
DocumentFormat documentFormatOf(int code) {
  return code == BEAM_PRINT_FORMAT_PDF ? DocumentFormat::Pdf : DocumentFormat::Raw;
}

beam_print_destination fieldsOf(const Destination& destination,
                                std::vector<beam_print_option>& options) {
  options.clear();
  options.reserve(destination.jobOptions.size());
  // Bound by reference because the texts point at these very strings; pointers into copies would
  // dangle after each turn of the loop.
  for (const auto& [name, value] : destination.jobOptions)
    options.push_back({textOf(name), textOf(value)});
  beam_print_destination fields{};
  fields.name = textOf(destination.name);
  fields.accepting_jobs = destination.acceptingJobs ? 1 : 0;
  fields.media = mediaCode(destination.media);
  fields.raw = destination.raw ? 1 : 0;
  fields.paper_width = destination.paper.width;
  fields.paper_height = destination.paper.height;
  fields.takes_pdf = destination.takesPdf ? 1 : 0;
  // Taken after the last push_back, since a growing vector may move its array. Without options the
  // pointer may be null, and the count of 0 keeps it from being read.
  fields.job_options = options.data();
  fields.job_option_count = options.size();
  fields.problem = textOf(destination.problem);
  return fields;
}

// A zeroed struct is valid input: it gives empty texts, since viewOf accepts null data, media
// Loaded, flags false and no job options.
Destination destinationOf(const beam_print_destination& fields) {
  Destination destination;
  destination.name = viewOf(fields.name);
  destination.acceptingJobs = fields.accepting_jobs != 0;
  destination.media = mediaConditionOf(fields.media);
  destination.raw = fields.raw != 0;
  destination.paper = Paper{fields.paper_width, fields.paper_height};
  destination.takesPdf = fields.takes_pdf != 0;
  for (std::size_t i = 0; i < fields.job_option_count; ++i) {
    destination.jobOptions.emplace_back(viewOf(fields.job_options[i].name),
                                        viewOf(fields.job_options[i].value));
  }
  destination.problem = viewOf(fields.problem);
  return destination;
}

}  // namespace beam::module_fields
