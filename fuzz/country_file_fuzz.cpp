// Random country files: the input up to its first NUL byte is the file, the rest a call
// sign to look up in it. A file is read or refused with one line naming a line number;
// a read file answers every call sign with an entity or one line of problem, and
// answers it the same way again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "catalogue/country_file.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t split = input.find('\0');
  std::string_view text = input.substr(0, split);
  std::string_view call = split == std::string_view::npos ? "" : input.substr(split + 1);

  beam::CountryFile::Read read = beam::CountryFile::parse(std::string(text));
  check(read.file.has_value() == read.problem.empty());
  if (!read.file) {
    check(read.problem.starts_with("line "));
    check(read.problem.find('\n') == std::string::npos);
    return 0;
  }
  check(read.file->entityCount() > 0);
  beam::CallSignLookup lookup = read.file->lookUp(call);
  check(lookup.match.has_value() == lookup.problem.empty());
  check(lookup.problem.find('\n') == std::string::npos);
  if (lookup.match) {
    const beam::CountryFacts& facts = lookup.match->facts;
    check(facts.cqZone >= 1 && facts.cqZone <= 40 && facts.ituZone >= 1 && facts.ituZone <= 90);
    check(!facts.latitude.empty() && !facts.longitude.empty());
  }
  beam::CallSignLookup again = read.file->lookUp(call);
  check(again.problem == lookup.problem);
  return 0;
}
