#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace beam {

// What a country file says of one entity, or of one call sign once an alias's
// overrides are applied.
struct CountryFacts {
  std::string name;           // "Japan"
  std::string primaryPrefix;  // "JA", without the file's '*' mark
  bool onDxccList = true;     // false where the file marks the prefix with '*'
  int cqZone = 0;
  int ituZone = 0;
  std::string continent;  // two letters: AF, AN, AS, EU, NA, OC, SA
  // Decimal degrees as the file writes them, turned to north and east positive (the
  // file counts longitudes positive to the west); kept as text so that no rounding
  // stands between the file and the path chain.
  std::string latitude;
  std::string longitude;
  std::string utcOffset;  // hours as written, the file's sign: "-9.0" for Japan

  bool operator==(const CountryFacts&) const = default;
};

// A call sign, or a prefix, found in a country file.
struct CallSignMatch {
  CountryFacts facts;
  std::string matched;       // the alias that decided, "=" before an exact call
  std::string decidingPart;  // the part of the call sign looked up, "KH6" of KH6/W1AW/M
};

// How a call sign is read before any file is asked: the marks an operator adds after it
// (P, M, QRP, QRPP, A, LH, a single digit for another call area) are dropped; of two
// parts left, the shorter one decides (DL/K1ABC, VP2E/K1ABC), the first when both are as
// long; a single digit after the call replaces the call's own area digit (K1ABC/4 is
// read as K4ABC). /MM and /AM (at sea, in the air) stand in no country.
struct CallSignShape {
  std::string call;      // in capitals, without blanks around it
  std::string stem;      // the call without the marks dropped: "VP2E/K1ABC" of ".../QRP"
  std::string deciding;  // the part whose prefix gives the entity
  std::string problem;   // why the text is no call sign, when it is not
};

CallSignShape callSignShape(std::string_view callSign);

struct CallSignLookup {
  std::optional<CallSignMatch> match;
  std::string problem;  // why there is none: not a call sign, or no entity holds it
};

// A country file in the widely shared `cty.dat` layout: for each entity a line of eight
// fields, each ended by ':' (name, CQ zone, ITU zone, continent, latitude, longitude
// positive west, offset from UTC, primary prefix), then its aliases, separated by
// commas over any number of lines and ended by ';'. An alias is a prefix, or an exact
// call sign after '=', followed by overrides of the entity's figures: (CQ zone),
// [ITU zone], <latitude/longitude>, {continent}, ~UTC offset~.
class CountryFile {
 public:
  struct Read;

  // The file's text, kept; a fault is one line naming the line number, "line 12: ...".
  static Read parse(std::string text);

  // The entity of a call sign or prefix, in either case: an exact call entry of the
  // whole text, else of its stem (callSignShape), else the longest prefix of its
  // deciding part.
  CallSignLookup lookUp(std::string_view callSign) const;

  std::size_t entityCount() const { return entities_.size(); }

  CountryFile() = default;
  // Its tables point into its own copy of the text, which a move keeps where it is.
  CountryFile(CountryFile&&) = default;
  CountryFile& operator=(CountryFile&&) = default;
  CountryFile(const CountryFile&) = delete;
  CountryFile& operator=(const CountryFile&) = delete;

 private:
  // What an alias changes of its entity's figures; empty texts and zero zones keep them.
  struct Overrides {
    int cqZone = 0;
    int ituZone = 0;
    std::string continent;
    std::string latitude;
    std::string longitude;
    std::string utcOffset;
  };
  struct Alias {
    std::uint32_t entity = 0;
    std::int32_t overrides = -1;  // into overrides_, or none
  };

  friend struct CountryFileParser;

  std::optional<CallSignMatch> exactCall(std::string_view call) const;
  std::optional<CallSignMatch> longestPrefix(std::string_view part) const;
  CallSignMatch matchOf(const Alias& alias, std::string matched, std::string_view part) const;

  std::unique_ptr<std::string> text_;  // the file, its aliases in capitals
  std::vector<CountryFacts> entities_;
  std::vector<Overrides> overrides_;
  std::unordered_map<std::string_view, Alias> prefixes_;
  std::unordered_map<std::string_view, Alias> exactCalls_;
  std::size_t longestPrefixLength_ = 0;
};

struct CountryFile::Read {
  std::optional<CountryFile> file;
  std::string problem;
};

}  // namespace beam
