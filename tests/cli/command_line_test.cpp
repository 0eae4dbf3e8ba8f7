// The front door: every argument of beam-headings to the command it asks for, in any
// order, and the place a helper program is started from.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cli/helper_program.h"
#include "support/temporary_directory.h"

namespace beam {
namespace {

struct CommandCase {
  std::vector<std::string_view> arguments;
  CommandKind kind;
};

// Help wins over version, and version over the other commands, wherever each stands. No arguments
// at all ask for the interactive program.
TEST(CommandLine, FindsTheCommandWhereverItStands) {
  const CommandCase cases[] = {
      {{}, CommandKind::Interactive},
      {{"--list"}, CommandKind::List},
      {{"--format=csv", "--list"}, CommandKind::List},
      {{"--home", "FN31", "--list", "--call=W1AW"}, CommandKind::List},
      {{"--help"}, CommandKind::Help},
      {{"--list", "--help"}, CommandKind::Help},
      {{"--home=FN3", "--help"}, CommandKind::Help},  // help is not held up by a bad value
      {{"--version"}, CommandKind::Version},
      {{"--list", "--version"}, CommandKind::Version},
      {{"--version", "--help"}, CommandKind::Help},
      {{"--map=map.pdf"}, CommandKind::Map},
      {{"--home=FN31", "--map", "map.svg", "--paper=letter"}, CommandKind::Map},
      {{"--map=map.pdf", "--help"}, CommandKind::Help},
  };
  for (const CommandCase& c : cases) {
    CommandRead read = readCommandLine(c.arguments);
    ASSERT_TRUE(read.command) << read.problem;
    // The empty argument list is one of the cases, and front() on an empty vector is undefined,
    // hence the test before it.
    EXPECT_EQ(read.command->kind, c.kind) << (c.arguments.empty() ? "" : c.arguments.front());
  }
}

// The two lists give the same options in a different order and swap the forms "--name=value" and
// "--name value", so both forms have to end in the same settings.
TEST(CommandLine, ReadsTheListOptionsInAnyOrder) {
  std::vector<std::string_view> before = {"--scope=us", "--list", "--home", "FN31pr"};
  std::vector<std::string_view> after = {"--list", "--home=FN31pr", "--scope", "us"};
  CommandRead first = readCommandLine(before);
  CommandRead second = readCommandLine(after);
  ASSERT_TRUE(first.command && second.command);
  EXPECT_EQ(first.command->list.home, second.command->list.home);
  EXPECT_EQ(first.command->list.settings.scope, ListingScope::UnitedStates);
  EXPECT_EQ(second.command->list.settings.scope, ListingScope::UnitedStates);
  // A value that looks like a command is the option's value.
  std::vector<std::string_view> call = {"--list", "--call", "--help"};
  CommandRead taken = readCommandLine(call);
  ASSERT_TRUE(taken.command) << taken.problem;
  // As an argument of its own "--help" would have won over --list. Here --call has already taken
  // it as its value, so the kind stays List.
  EXPECT_EQ(taken.command->kind, CommandKind::List);
  EXPECT_EQ(taken.command->list.settings.callSign, "--help");
}

// Each case holds one mistake and expects the whole message. Help forgives a bad value, as shown
// above, but not a stray argument: "--help extra" is refused. "--map=" and "--map" differ too: the
// first gives an empty file name, the second gives no value at all. An option such as --home is
// refused when no command that uses it is present.
TEST(CommandLine, BlamesTheArgumentThatIsWrong) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::string problem;
  };
  const Case cases[] = {
      {{"--format=csv", "--bogus", "--list"}, "unknown option '--bogus'"},
      {{"--help", "extra"}, "unexpected argument 'extra'"},
      {{"--version", "-v"}, "unexpected argument '-v'"},
      {{"--home=FN31"}, "--home needs --list or --map or --to"},
      {{"--list", "--format=xml"}, "--format: 'xml' is none of text, csv, json"},
      {{"--list", "--home"}, "--home needs a value"},
      {{"--map=map.jpg"}, "--map: 'map.jpg' is not a .pdf, .svg or .png file name"},
      {{"--map="}, "--map needs a file name"},
      {{"--map"}, "--map needs a value"},
      {{"--map=a.pdf", "--map=b.pdf"}, "--map given twice"},
      {{"--map=a.pdf", "--list"}, "--list and --map do not go together"},
      {{"--map=a.pdf", "--format=csv"}, "--format does not go with --map"},
      {{"--map=a.pdf", "--paper=a3"}, "--paper: 'a3' is none of a4, a5, legal, letter"},
      {{"--paper=a4"}, "--paper needs --map"},
      {{"--list", "--paper=a4"}, "--paper does not go with --list"},
      {{"--list=yes"}, "--list takes no value"},
      {{"--list", "--home", "FN31", "--format=csv", "--no-header", "--no-header"},
       "--no-header given twice"},
  };
  for (const Case& c : cases) {
    CommandRead read = readCommandLine(c.arguments);
    // A refused command line gives no command, so a caller cannot go on with half-read options.
    EXPECT_FALSE(read.command);
    EXPECT_EQ(read.problem, c.problem);
  }
}

// One rule for every option: each at most once, the command options too, except that
// --help and --version still win; a name only as it is spelled, a value's word in
// either case.
TEST(CommandLine, HoldsEveryOptionToTheSameRules) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::string problem;  // "" when the arguments are taken
  };
  // Repeating --list is a fault, yet "--list --list --version" is taken, because version is
  // settled before the repetition counts. "--LIST" is unknown while "--units=KM" is fine: case
  // matters in names and not in these value words.
  const Case cases[] = {
      {{"--list", "--list"}, "--list given twice"},
      {{"--map=a.pdf", "--paper=a4", "--paper", "letter"}, "--paper given twice"},
      {{"--help", "--help"}, ""},
      {{"--list", "--list", "--version"}, ""},
      {{"--LIST"}, "unknown option '--LIST'"},
      {{"--list", "--Units=km"}, "unknown option '--Units'"},
      {{"--list", "--units=KM", "--scope=US", "--format=Csv"}, ""},
      {{"--map=a.pdf", "--paper=lEtTeR"}, ""},
      {{"--map=a.pdf", "--paper=A4"}, ""},
  };
  for (const Case& c : cases) {
    CommandRead read = readCommandLine(c.arguments);
    EXPECT_EQ(read.problem, c.problem) << c.arguments.back();
    // Exactly one of the two is expected: a command with an empty problem, or a problem without a
    // command.
    EXPECT_EQ(read.command.has_value(), c.problem.empty()) << c.arguments.back();
  }
}

TEST(CommandLine, ReadsTheTargetsAndTheRotatorOptions) {
  std::vector<std::string_view> arguments = {"--to=JA1XYZ", "--home=FN31pr", "--to",
                                             "PM95",        "--format=csv",  "--no-header",
                                             "--to=-",      "--cty=cty.dat"};
  CommandRead read = readCommandLine(arguments);
  ASSERT_TRUE(read.command) << read.problem;
  EXPECT_EQ(read.command->kind, CommandKind::To);
  // --to is the exception to the rule of one use per option: its targets add up in the order
  // given, in both forms, and "-" is kept among them like any other.
  EXPECT_EQ(read.command->to.targets, (std::vector<std::string>{"JA1XYZ", "PM95", "-"}));
  EXPECT_EQ(read.command->to.countryFile, "cty.dat");
  // The format and header choice are kept in the list part even when the kind is To, so code that
  // prints targets has to read them there.
  EXPECT_EQ(read.command->list.format, ListFormat::Csv);
  EXPECT_FALSE(read.command->list.csvHeader);
  EXPECT_FALSE(read.command->to.rotate.rotate);

  const struct {
    std::vector<std::string_view> arguments;
    RotateOptions rotate;
  } rotations[] = {
      {{"--to=PM95", "--rotate"}, {true, 2, "localhost:4533", "", false, true, {}}},
      {{"--to=PM95", "--rotate=shack"}, {true, 2, "shack:4533", "", false, true, {}}},
      {{"--to=PM95", "--rotate=10.0.0.5:4600", "--long-path", "--no-wait"},
       {true, 2, "10.0.0.5:4600", "", true, false, {}}},
      {{"--to=PM95", "--rotator=603", "--rotator-port=/dev/ttyUSB0", "--rotate-timeout=30"},
       {true, 603, "localhost:4533", "/dev/ttyUSB0", false, true, std::chrono::seconds(30)}},
  };
  for (const auto& c : rotations) {
    CommandRead rotate = readCommandLine(c.arguments);
    ASSERT_TRUE(rotate.command) << rotate.problem;
    const RotateOptions& got = rotate.command->to.rotate;
    RotateOptions expected = c.rotate;
    // An empty timeout in the table means that the option was not given, so the default is
    // expected. Zero is free for this use because --rotate-timeout takes only 1 to 3600 seconds.
    if (expected.timeout == std::chrono::seconds{}) expected.timeout = RotateOptions{}.timeout;
    // Compared field by field, so a failure names the field that differs.
    EXPECT_EQ(got.rotate, expected.rotate);
    EXPECT_EQ(got.model, expected.model);
    EXPECT_EQ(got.address, expected.address);
    EXPECT_EQ(got.device, expected.device);
    EXPECT_EQ(got.longPath, expected.longPath);
    EXPECT_EQ(got.wait, expected.wait);
    EXPECT_EQ(got.timeout, expected.timeout);
  }
}

// Rotation needs exactly one target, and a lone "-" is refused with the same words as two targets.
// Options that only shape a rotation are refused without one. --rotator-port has two messages: a
// short one when there is no rotation, and a longer one beside --rotate that points to the
// HOST:PORT form. A rotctld address and a model on a port exclude each other.
TEST(CommandLine, RefusesTargetAndRotatorOptionsThatDoNotGoTogether) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::string problem;
  };
  const Case cases[] = {
      {{"--to="}, "--to needs a target: a locator, a position or a call sign"},
      {{"--to=JA1XYZ", "--list"}, "--list and --to do not go together"},
      {{"--to=JA1XYZ", "--scope=us"}, "--scope does not go with --to"},
      {{"--cty=cty.dat"}, "--cty needs --map or --to"},
      {{"--to=JA1XYZ", "--cty="}, "--cty needs a file name"},
      {{"--to=A", "--to=B", "--rotate"}, "--rotate turns to one target: give one --to=TARGET"},
      {{"--to=-", "--rotate"}, "--rotate turns to one target: give one --to=TARGET"},
      {{"--to=A", "--rotate=shack:0"}, "--rotate: port '0' is not 1 to 65535"},
      {{"--to=A", "--rotate=shack:45x"}, "--rotate: port '45x' is not 1 to 65535"},
      {{"--to=A", "--rotate=:4533"}, "--rotate: ':4533' is not HOST or HOST:PORT"},
      {{"--to=A", "--long-path"}, "--long-path: only with --rotate"},
      {{"--to=A", "--no-wait"}, "--no-wait: only with --rotate"},
      {{"--to=A", "--rotate-timeout=5"}, "--rotate-timeout: only with --rotate"},
      {{"--to=A", "--rotate", "--rotate-timeout=0"},
       "--rotate-timeout: '0' is not 1 to 3600 seconds"},
      {{"--to=A", "--rotator=six"},
       "--rotator: 'six' is not a model number (rotctl --list shows them)"},
      {{"--to=A", "--rotator=603"},
       "--rotator=603 needs --rotator-port=DEVICE, such as /dev/ttyUSB0"},
      {{"--to=A", "--rotator-port=/dev/ttyS0"}, "--rotator-port: only with --rotator=MODEL"},
      {{"--to=A", "--rotate", "--rotator-port=/dev/ttyS0"},
       "--rotator-port: only with the --rotator=MODEL of a rotator on a port (rotctld's address "
       "is --rotate=HOST:PORT)"},
      {{"--to=A", "--rotate=shack", "--rotator=603", "--rotator-port=/dev/ttyS0"},
       "--rotate=HOST:PORT is rotctld's; not with --rotator=603"},
  };
  for (const Case& c : cases) {
    CommandRead read = readCommandLine(c.arguments);
    EXPECT_FALSE(read.command) << c.problem;
    EXPECT_EQ(read.problem, c.problem);
  }
}

// Any argument that is no UTF-8 is refused naming its first stray byte, whatever the
// byte: before, 0x80 to 0x9F were "a control character" and 0xA0 to 0xFF went through.
TEST(CommandLine, RefusesAnArgumentThatIsNoUtf8NamingTheByte) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::string problem;
  };
  // The first literal is cut after \x9b because a hex escape takes each hex digit that follows,
  // and "A" is one. When the bad byte is in a known option's value, the message names the option;
  // otherwise it quotes the argument up to that byte, with a line break shown as "?". A lone 0xC3
  // is refused since it opens a sequence that never continues. Even --help does not pass over this
  // check.
  const Case cases[] = {
      {{"--list",
        "--call=W1\x9b"
        "AW"},
       "--call: byte 0x9B is not UTF-8"},
      {{"--list", "--place=Caf\xe9"}, "--place: byte 0xE9 is not UTF-8"},
      {{"--list", "--place=\xc3"}, "--place: byte 0xC3 is not UTF-8"},
      {{"--list", "--home", "FN31\xff"}, "--home: byte 0xFF is not UTF-8"},
      {{"--list", "J\xe9"}, "argument 'J': byte 0xE9 is not UTF-8"},
      {{"--to=JA1\xa0"}, "--to: byte 0xA0 is not UTF-8"},
      {{"--li\xe9st"}, "argument '--li': byte 0xE9 is not UTF-8"},
      {{"--pl\nace=\xe9"}, "argument '--pl?ace=': byte 0xE9 is not UTF-8"},
      {{"--help", "--call=\x80"}, "--call: byte 0x80 is not UTF-8"},
  };
  for (const Case& c : cases) {
    CommandRead read = readCommandLine(c.arguments);
    EXPECT_FALSE(read.command) << c.problem;
    EXPECT_EQ(read.problem, c.problem);
  }
  // 0xC3 is accepted here because a continuation byte follows it: C3 A9 and C3 BC are complete
  // two-byte characters.
  std::vector<std::string_view> valid = {"--list", "--place=Caf\xc3\xa9 M\xc3\xbcnchen"};
  EXPECT_TRUE(readCommandLine(valid).command);
}

// The long name, the short forms and the number all end in the one stored spelling, so later code
// has a single name to compare with.
TEST(CommandLine, TakesTheDistrictOfColumbiaByItsWholeName) {
  for (std::string_view state :
       {"District of Columbia", "DISTRICT OF COLUMBIA", "dc", "9", "Dist. of Columbia"}) {
    std::vector<std::string_view> arguments = {"--list", "--state", state};
    CommandRead read = readCommandLine(arguments);
    ASSERT_TRUE(read.command) << state << ": " << read.problem;
    EXPECT_EQ(read.command->list.settings.stateName, "DIST. OF COLUMBIA") << state;
  }
}

TEST(CommandLine, ReadsTheMapsOptionsWithTheListings) {
  std::vector<std::string_view> arguments = {"--units=km", "--call",  "W1AW",   "--map",
                                             "-",          "--paper", "letter", "--state=tx"};
  CommandRead read = readCommandLine(arguments);
  ASSERT_TRUE(read.command) << read.problem;
  const MapOptions& map = read.command->map;
  // "-" is accepted although it has none of the endings .pdf, .svg or .png that other names need.
  EXPECT_EQ(map.file, "-");
  EXPECT_EQ(map.paper, kLetterPaper);
  EXPECT_EQ(map.request.units, DistanceUnit::Kilometres);
  EXPECT_EQ(map.request.settings.callSign, "W1AW");
  // No --scope is given: --state=tx alone narrows the listing to the United States.
  EXPECT_EQ(map.request.settings.scope, ListingScope::UnitedStates);
  EXPECT_EQ(map.request.settings.stateName, "TEXAS");
  EXPECT_EQ(map.request.home, DEFAULT_HOME);
}

class HelperProgram : public ::testing::Test {
 protected:
  // Makes the parent directories first, since an ofstream does not create them. The stream is a
  // temporary, so the file is written and closed when the statement ends, before any search. It
  // gets no execute permission: a search that demanded one would find none of these helpers.
  void plant(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
  }
  testing::TemporaryDirectory directory_;
};

// Beside --map, --to names the map's one target (with --cty for its call sign) and is no
// command of its own; --greyline takes its moment only after "=".
TEST(CommandLine, ReadsTheMapsGreyLineAndTarget) {
  const struct {
    std::vector<std::string_view> arguments;
    bool greyLine;
    // Seconds since 1970 in UTC. 12:00Z and 14:00+02:00 on the same day are one moment, so both
    // cases expect 1805544000. Without a value the moment stays empty, which is not the same as 0.
    std::optional<std::int64_t> at;
    std::vector<std::string> targets;
  } cases[] = {
      {{"--map=m.pdf"}, false, std::nullopt, {}},
      {{"--greyline", "--map=m.pdf"}, true, std::nullopt, {}},
      {{"--map=m.png", "--greyline=2027-03-20T12:00Z"}, true, 1805544000, {}},
      {{"--to=VK2", "--map", "m.pdf", "--cty=cty.dat"}, false, std::nullopt, {"VK2"}},
      {{"--map=-", "--to", "FN31pr", "--greyline=2027-03-20T14:00+02:00"},
       true,
       1805544000,
       {"FN31pr"}},
  };
  for (const auto& c : cases) {
    const CommandRead read = readCommandLine(c.arguments);
    ASSERT_TRUE(read.command) << read.problem;
    EXPECT_EQ(read.command->kind, CommandKind::Map);
    EXPECT_EQ(read.command->map.greyLine, c.greyLine);
    EXPECT_EQ(read.command->map.greyLineAt, c.at);
    // The target is kept in the To part although the kind is Map, so the map's code has to look
    // for it there.
    EXPECT_EQ(read.command->to.targets, c.targets);
  }
}

// "--greyline 2027-03-20" is refused for the date, not for the option: without "=" the date is an
// argument of its own. A second --to, which the To command accepts, is a fault beside --map.
TEST(CommandLine, RefusesMapOptionsThatDoNotGoTogether) {
  const struct {
    std::vector<std::string_view> arguments;
    std::string problem;
  } cases[] = {
      {{"--map=m.pdf", "--to=VK2", "--to=W1"}, "--to: the map draws the paths to one target"},
      {{"--map=m.pdf", "--to=VK2", "--rotate"}, "--rotate does not go with --map"},
      {{"--map=m.pdf", "--greyline=noon"},
       "--greyline: 'noon' is no moment of ISO 8601, such as 2027-03-20T12:00Z"},
      {{"--map=m.pdf", "--greyline", "2027-03-20"}, "unexpected argument '2027-03-20'"},
      {{"--list", "--greyline"}, "--greyline does not go with --list"},
      {{"--greyline"}, "--greyline needs --map"},
  };
  for (const auto& c : cases) {
    const CommandRead read = readCommandLine(c.arguments);
    EXPECT_FALSE(read.command) << c.problem;
    EXPECT_EQ(read.problem, c.problem);
  }
}

// The helpers are planted from the last place searched to the first, and earlier ones stay. Each
// new file therefore has to win over those already there; planted the other way round, the first
// would be found every time and the order would go untested.
TEST_F(HelperProgram, IsFoundBesideTheLauncherThenInItsInstallation) {
  std::filesystem::path bin = directory_.path() / "usr/bin";
  std::filesystem::path libexec = directory_.path() / "usr/libexec/beam-headings";
  std::filesystem::path configured = directory_.path() / "opt/libexec";
  HelperPlaces places{bin, "../libexec/beam-headings", configured};

  plant(configured / "helper");
  EXPECT_EQ(findHelperProgram("helper", places).program, configured / "helper");
  plant(libexec / "helper");
  // Paths compare by their elements, not by the file they lead to. The result therefore has to be
  // the tidy usr/libexec/beam-headings/helper, not usr/bin/../libexec/beam-headings/helper.
  EXPECT_EQ(findHelperProgram("helper", places).program, libexec / "helper");
  plant(bin / "helper");
  EXPECT_EQ(findHelperProgram("helper", places).program, bin / "helper");
}

// Without its own place (no /proc) only the configured installation counts: never the
// current directory or a place relative to it.
TEST_F(HelperProgram, IsNeverTakenFromTheCurrentDirectory) {
  // Two decoys, placed where a search from the current directory, directly or through the relative
  // place, would meet them.
  plant(directory_.path() / "helper");
  plant(directory_.path() / "libexec/beam-headings/helper");
  // The current directory belongs to the whole process, so it is put back before the checks; later
  // tests must not start inside this test's directory.
  std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::current_path(directory_.path());
  HelperFound unknownSelf =
      findHelperProgram("helper", {std::nullopt, "libexec/beam-headings", "/nonexistent/libexec"});
  // The program's own place and the configured one are both relative here. Each is passed over,
  // which leaves no place to name in the message, while the search above still names the one
  // absolute place it tried.
  HelperFound relativeSelf =
      findHelperProgram("helper", {".", "libexec/beam-headings", "libexec/beam-headings"});
  std::filesystem::current_path(was);

  EXPECT_FALSE(unknownSelf.program);
  EXPECT_EQ(unknownSelf.problem, "cannot find helper (looked in /nonexistent/libexec/helper)");
  EXPECT_FALSE(relativeSelf.program);
  EXPECT_EQ(relativeSelf.problem, "cannot find helper: no place to look");
}

}  // namespace
}  // namespace beam
