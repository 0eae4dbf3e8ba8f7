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
    EXPECT_EQ(read.command->kind, c.kind) << (c.arguments.empty() ? "" : c.arguments.front());
  }
}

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
  EXPECT_EQ(taken.command->kind, CommandKind::List);
  EXPECT_EQ(taken.command->list.settings.callSign, "--help");
}

TEST(CommandLine, BlamesTheArgumentThatIsWrong) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::string problem;
  };
  const Case cases[] = {
      {{"--format=csv", "--bogus", "--list"}, "unknown option '--bogus'"},
      {{"--help", "extra"}, "unexpected argument 'extra'"},
      {{"--version", "-v"}, "unexpected argument '-v'"},
      {{"--home=FN31"}, "--home needs --list or --map"},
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
    EXPECT_EQ(read.command.has_value(), c.problem.empty()) << c.arguments.back();
  }
}

TEST(CommandLine, ReadsTheMapsOptionsWithTheListings) {
  std::vector<std::string_view> arguments = {"--units=km", "--call",  "W1AW",   "--map",
                                             "-",          "--paper", "letter", "--state=tx"};
  CommandRead read = readCommandLine(arguments);
  ASSERT_TRUE(read.command) << read.problem;
  const MapOptions& map = read.command->map;
  EXPECT_EQ(map.file, "-");
  EXPECT_EQ(map.paper, kLetterPaper);
  EXPECT_EQ(map.request.units, DistanceUnit::Kilometres);
  EXPECT_EQ(map.request.settings.callSign, "W1AW");
  EXPECT_EQ(map.request.settings.scope, ListingScope::UnitedStates);
  EXPECT_EQ(map.request.settings.stateName, "TEXAS");
  EXPECT_EQ(map.request.home, DEFAULT_HOME);
}

class HelperProgram : public ::testing::Test {
 protected:
  void plant(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
  }
  testing::TemporaryDirectory directory_;
};

TEST_F(HelperProgram, IsFoundBesideTheLauncherThenInItsInstallation) {
  std::filesystem::path bin = directory_.path() / "usr/bin";
  std::filesystem::path libexec = directory_.path() / "usr/libexec/beam-headings";
  std::filesystem::path configured = directory_.path() / "opt/libexec";
  HelperPlaces places{bin, "../libexec/beam-headings", configured};

  plant(configured / "helper");
  EXPECT_EQ(findHelperProgram("helper", places).program, configured / "helper");
  plant(libexec / "helper");
  EXPECT_EQ(findHelperProgram("helper", places).program, libexec / "helper");
  plant(bin / "helper");
  EXPECT_EQ(findHelperProgram("helper", places).program, bin / "helper");
}

// Without its own place (no /proc) only the configured installation counts: never the
// current directory or a place relative to it.
TEST_F(HelperProgram, IsNeverTakenFromTheCurrentDirectory) {
  plant(directory_.path() / "helper");
  plant(directory_.path() / "libexec/beam-headings/helper");
  std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::current_path(directory_.path());
  HelperFound unknownSelf =
      findHelperProgram("helper", {std::nullopt, "libexec/beam-headings", "/nonexistent/libexec"});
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
