#include "printing/module_fields.h"

#include <cstddef>
#include <string>

namespace beam::module_fields {
namespace {

int mediaCode(MediaCondition media) {
  switch (media) {
    case MediaCondition::Loaded:
      return BEAM_PRINT_MEDIA_LOADED;
    case MediaCondition::EmptyWarning:
      return BEAM_PRINT_MEDIA_EMPTY_WARNING;
    case MediaCondition::Empty:
      return BEAM_PRINT_MEDIA_EMPTY;
  }
  return BEAM_PRINT_MEDIA_LOADED;
}

MediaCondition mediaConditionOf(int code) {
  switch (code) {
    case BEAM_PRINT_MEDIA_EMPTY_WARNING:
      return MediaCondition::EmptyWarning;
    case BEAM_PRINT_MEDIA_EMPTY:
      return MediaCondition::Empty;
    default:
      return MediaCondition::Loaded;
  }
}

}  // namespace

int outcomeCode(SpoolerOutcome outcome) {
  switch (outcome) {
    case SpoolerOutcome::Done:
      return BEAM_PRINT_DONE;
    case SpoolerOutcome::Unreachable:
      return BEAM_PRINT_UNREACHABLE;
    case SpoolerOutcome::NoDestination:
      return BEAM_PRINT_NO_DESTINATION;
    case SpoolerOutcome::NoAnswer:
      return BEAM_PRINT_NO_ANSWER;
    case SpoolerOutcome::Refused:
      return BEAM_PRINT_REFUSED;
    case SpoolerOutcome::Ended:
      return BEAM_PRINT_ENDED;
  }
  return BEAM_PRINT_REFUSED;
}

SpoolerOutcome spoolerOutcomeOf(int code) {
  switch (code) {
    case BEAM_PRINT_DONE:
      return SpoolerOutcome::Done;
    case BEAM_PRINT_UNREACHABLE:
      return SpoolerOutcome::Unreachable;
    case BEAM_PRINT_NO_DESTINATION:
      return SpoolerOutcome::NoDestination;
    case BEAM_PRINT_NO_ANSWER:
      return SpoolerOutcome::NoAnswer;
    case BEAM_PRINT_ENDED:
      return SpoolerOutcome::Ended;
    default:
      return SpoolerOutcome::Refused;
  }
}

int formatCode(DocumentFormat format) {
  return format == DocumentFormat::Pdf ? BEAM_PRINT_FORMAT_PDF : BEAM_PRINT_FORMAT_RAW;
}

DocumentFormat documentFormatOf(int code) {
  return code == BEAM_PRINT_FORMAT_PDF ? DocumentFormat::Pdf : DocumentFormat::Raw;
}

beam_print_destination fieldsOf(const Destination& destination,
                                std::vector<beam_print_option>& options) {
  options.clear();
  options.reserve(destination.jobOptions.size());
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
  fields.job_options = options.data();
  fields.job_option_count = options.size();
  fields.problem = textOf(destination.problem);
  return fields;
}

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
