#include "platform/cairo/page_renderer.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/one_font_config.h"
#include "support/process.h"
#include "support/temporary_directory.h"
#include "support/text_lines.h"
#include "support/whole_report.h"

namespace beam {
namespace {

using testing::markedPrinterReport;
using testing::runProcess;
using testing::wholePrinterReport;

constexpr double kLinePitch = 12;  // six lines to the inch, in points
constexpr int kColumns = 80;

// A word as poppler found it on a page, in points from the page's top left corner.
struct Word {
  double xMin;
  double yMin;
  double xMax;
  double yMax;
  std::string text;
};

struct PageWords {
  double width = 0;
  double height = 0;
  std::vector<Word> words;
};

std::string unescaped(std::string text) {
  static const std::pair<std::string_view, std::string_view> kEntities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (auto [entity, character] : kEntities) {
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;)
      text.replace(at, entity.size(), character);
  }
  return text;
}

std::size_t charactersOf(std::string_view utf8) {
  return std::count_if(utf8.begin(), utf8.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

// Blanks run together and trimmed: what is left of a line when columns do not matter.
std::string words(std::string_view line) {
  std::istringstream in{std::string(line)};
  std::string word;
  std::string joined;
  while (in >> word)
    joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

// A rendered document in a scratch file, read back with poppler's tools.
class PdfFile {
 public:
  explicit PdfFile(const std::string& pdf) : path_(directory_.path() / "pages.pdf") {
    std::ofstream(path_, std::ios::binary) << pdf;
  }
  PdfFile(const PdfFile&) = delete;
  PdfFile& operator=(const PdfFile&) = delete;

  // What pdfinfo says after the given label, for the whole file or for each page.
  std::vector<std::string> info(std::string_view label, bool perPage = false) const {
    std::vector<std::string> arguments = {"pdfinfo"};
    if (perPage) arguments.insert(arguments.end(), {"-f", "1", "-l", "9999"});
    arguments.push_back(path_.string());
    std::vector<std::string> values;
    for (const std::string& line : testing::splitLines(tool(arguments))) {
      std::smatch match;
      if (std::regex_match(line, match, std::regex(std::string(label) + " *(.*)")))
        values.push_back(match[1]);
    }
    return values;
  }
  int pageCount() const {
    std::vector<std::string> pages = info("Pages:");
    return pages.size() == 1 ? std::stoi(pages[0]) : -1;
  }

  // The text of each page as pdftotext lays it out, one string per line.
  std::vector<std::vector<std::string>> pageTexts() const {
    std::vector<std::vector<std::string>> pages;
    std::string text = tool({"pdftotext", "-layout", path_.string(), "-"});
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\f', start)) != std::string::npos; start = end + 1)
      pages.push_back(testing::splitLines(text.substr(start, end - start)));
    return pages;
  }

  std::vector<PageWords> pageWords() const {
    std::vector<PageWords> pages;
    static const std::regex kPage(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    static const std::regex kWord(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">(.*)</word>)re");
    for (const std::string& line :
         testing::splitLines(tool({"pdftotext", "-bbox", path_.string(), "-"}))) {
      std::smatch match;
      if (std::regex_search(line, match, kPage)) {
        pages.push_back({std::stod(match[1]), std::stod(match[2]), {}});
      } else if (std::regex_search(line, match, kWord) && !pages.empty()) {
        pages.back().words.push_back({std::stod(match[1]), std::stod(match[2]), std::stod(match[3]),
                                      std::stod(match[4]), unescaped(match[5])});
      }
    }
    return pages;
  }

  // The fonts the document uses that it also carries, without their subset tags.
  std::vector<std::string> embeddedFonts() const {
    static const std::regex kFont(R"(^[A-Z]{6}\+(\S+) .* yes +(yes|no) +(yes|no) +\d+ +\d+$)");
    std::vector<std::string> fonts;
    for (const std::string& line : testing::splitLines(tool({"pdffonts", path_.string()}))) {
      std::smatch match;
      if (std::regex_match(line, match, kFont)) fonts.push_back(match[1]);
    }
    return fonts;
  }

 private:
  std::string tool(const std::vector<std::string>& arguments) const {
    testing::ProcessResult result = runProcess(arguments);
    EXPECT_EQ(result.status, 0) << arguments.front() << ": " << result.errors;
    return result.output;
  }

  testing::TemporaryDirectory directory_{"beam-pages"};
  std::filesystem::path path_;
};

// Where the printer's grid lies on the pages, read from the words themselves: the
// leftmost begins in column 1, the topmost is on line 0, the narrowest character is one
// column wide, the closest lines are one line apart.
struct Grid {
  double left = 1e9;
  double top = 1e9;
  double pitch = 1e9;
  double linePitch = 1e9;
};

Grid gridOf(const std::vector<PageWords>& pages) {
  Grid grid;
  for (const PageWords& page : pages) {
    std::vector<double> tops;
    for (const Word& word : page.words) {
      grid.left = std::min(grid.left, word.xMin);
      grid.top = std::min(grid.top, word.yMin);
      grid.pitch = std::min(grid.pitch, (word.xMax - word.xMin) / charactersOf(word.text));
      tops.push_back(word.yMin);
    }
    std::sort(tops.begin(), tops.end());
    for (std::size_t i = 1; i < tops.size(); ++i)
      if (tops[i] - tops[i - 1] > 1)
        grid.linePitch = std::min(grid.linePitch, tops[i] - tops[i - 1]);
  }
  // Pages of one line each say nothing of it: six lines to the inch, then.
  if (grid.linePitch == 1e9) grid.linePitch = kLinePitch;
  return grid;
}

// The pages as character cells on that grid: a
// double-width character fills its cell and leaves the next one blank. Words off the
// grid are reported.
std::vector<std::vector<std::string>> cellsOf(const std::vector<PageWords>& pages) {
  const Grid grid = gridOf(pages);
  std::vector<std::vector<std::string>> result;
  for (const PageWords& page : pages) {
    std::vector<std::vector<std::string>> cells;  // per line, per column: one character
    for (const Word& word : page.words) {
      const double column = (word.xMin - grid.left) / grid.pitch;
      const double line = (word.yMin - grid.top) / grid.linePitch;
      const double width = (word.xMax - word.xMin) / grid.pitch / charactersOf(word.text);
      EXPECT_NEAR(column, std::round(column), 0.05) << word.text << " is off the columns";
      EXPECT_NEAR(line, std::round(line), 0.05) << word.text << " is off the lines";
      EXPECT_NEAR(width, std::round(width), 0.05) << word.text << " is not 1 or 2 columns wide";
      const auto l = static_cast<std::size_t>(std::lround(line));
      auto c = static_cast<std::size_t>(std::lround(column));
      const auto step = static_cast<std::size_t>(std::lround(width));
      if (cells.size() <= l) cells.resize(l + 1);
      for (std::size_t at = 0; at < word.text.size(); c += step) {
        std::size_t length = 1;
        while (at + length < word.text.size() &&
               (static_cast<unsigned char>(word.text[at + length]) & 0xC0) == 0x80)
          ++length;
        if (cells[l].size() < c + 1) cells[l].resize(c + 1, " ");
        cells[l][c] = word.text.substr(at, length);
        at += length;
      }
    }
    std::vector<std::string> lines;
    for (const auto& line : cells) {
      std::string text;
      for (const std::string& cell : line)
        text += cell;
      lines.push_back(text);
    }
    result.push_back(lines);
  }
  return result;
}

// What each page of a report should read, by the report's own lines: cut at the form
// feeds, without the printer's control bytes, empty lines left out. A last form feed
// ends the report and starts no page.
std::vector<std::vector<std::string>> expectedPages(std::string_view bytes) {
  std::vector<std::vector<std::string>> pages(1);
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string_view::npos;
       start = end + 2) {
    std::string line(bytes.substr(start, end - start));
    if (line == "\x8C") {
      pages.emplace_back();
      continue;
    }
    std::erase_if(line, [](char c) { return c == '\x8F' || c == '\x9B' || c == '\x8E'; });
    if (!words(line).empty()) pages.back().push_back(words(line));
  }
  if (pages.back().empty()) pages.pop_back();
  return pages;
}

std::vector<std::vector<std::string>> wordsOfPages(
    const std::vector<std::vector<std::string>>& pages) {
  std::vector<std::vector<std::string>> result;
  for (const auto& page : pages) {
    result.emplace_back();
    for (const std::string& line : page)
      if (!words(line).empty()) result.back().push_back(words(line));
  }
  return result;
}

std::string rendered(std::string_view report, Paper paper = kLetterPaper) {
  std::optional<std::string> pdf = renderReportPages(report, paper);
  EXPECT_TRUE(pdf.has_value()) << "no pages drawn";
  return pdf.value_or("");
}

struct WholeReport {
  const char* name;
  ListingScope scope;
  Paper paper;
  int pages;
  const char* pageSize;
  int rowsOnLastPage;
};

TEST(PageRendererTest, WholeReportsGiveOneSheetPerPageWithTheirText) {
  const WholeReport kReports[] = {
      {"Both on Letter", ListingScope::Both, kLetterPaper, 15, "612 x 792 pts (letter)", 17},
      {"International on A4", ListingScope::International, kA4Paper, 7, "595.276 x 841.89 pts (A4)",
       41},
  };
  for (const WholeReport& report : kReports) {
    SCOPED_TRACE(report.name);
    const std::string bytes = wholePrinterReport(report.scope);
    PdfFile pdf(rendered(bytes, report.paper));

    EXPECT_EQ(pdf.pageCount(), report.pages);  // and so no empty page after the last
    EXPECT_EQ(pdf.info("Page +[0-9]+ size:", true),
              std::vector<std::string>(report.pages, report.pageSize));

    const std::vector<std::vector<std::string>> expected = expectedPages(bytes);
    const std::vector<std::vector<std::string>> texts = wordsOfPages(pdf.pageTexts());
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(report.pages));
    ASSERT_EQ(texts.size(), expected.size());
    for (std::size_t page = 0; page < texts.size(); ++page) {
      const auto [shown, wanted] = std::mismatch(texts[page].begin(), texts[page].end(),
                                                 expected[page].begin(), expected[page].end());
      EXPECT_TRUE(shown == texts[page].end() && wanted == expected[page].end())
          << "page " << page + 1 << ", line " << shown - texts[page].begin() + 1 << " reads '"
          << (shown == texts[page].end() ? "(none)" : *shown) << "', not '"
          << (wanted == expected[page].end() ? "(none)" : *wanted) << "'";
    }
    // Each page: the header block and 55 rows; the last one its rows and the notice.
    for (std::size_t page = 0; page + 1 < texts.size(); ++page) {
      EXPECT_EQ(texts[page].size(), 4u + 55) << "page " << page + 1;
      EXPECT_EQ(texts[page].front(), "BEAM HEADINGS FOR HZ1AB") << "page " << page + 1;
    }
    EXPECT_EQ(texts.back().size(), 4u + report.rowsOnLastPage + 4);
    EXPECT_EQ(texts.back().back(), "ABOVE ADDRESS.");

    // The font goes with the document, so any printer draws the same glyphs.
    EXPECT_EQ(pdf.embeddedFonts(), std::vector<std::string>{"DejaVuSansMono"});
  }
}

TEST(PageRendererTest, PagesKeepThePrintersColumnsAndLinesOnEitherPaper) {
  const std::string bytes = wholePrinterReport(ListingScope::International);
  for (Paper paper : {kLetterPaper, kA4Paper}) {
    SCOPED_TRACE(paper == kLetterPaper ? "Letter" : "A4");
    PdfFile pdf(rendered(bytes, paper));
    const std::vector<PageWords> pages = pdf.pageWords();
    ASSERT_EQ(pages.size(), 7u);
    const std::vector<std::vector<std::string>> cells = cellsOf(pages);

    // The title line is double width; the columns are where the listing puts them.
    const std::vector<std::string> top = {
        "            B E A M   H E A D I N G S   F O R   H Z 1 A B",
        "BASED ON   24 DEG  38 MIN N   46 DEG  43  MIN E   RIYADH SAUDI ARABIA",
        "PFX      COUNTRY/STATE       CITY             SP      LP      MILES",
        std::string(70, '-'),
        "A2       BOTSWANA            GABORONE         204     24      3664",
    };
    for (const auto& page : cells) {
      ASSERT_GE(page.size(), top.size());
      EXPECT_EQ(std::vector<std::string>(page.begin(), page.begin() + 4),
                std::vector<std::string>(top.begin(), top.begin() + 4));
    }
    EXPECT_EQ(cells[0][4], top[4]);
    // A full page, its line above the header block included, stays inside the margins.
    ASSERT_EQ(cells[0].size(), 59u);
    EXPECT_TRUE(cells[0][58].starts_with("FK       NEW CALEDONIA")) << cells[0][58];

    // 80 columns fill the width between margins that printers can print inside, six
    // lines to the inch, and what is printed is centred on the sheet.
    const Grid grid = gridOf(pages);
    const PageWords& page = pages[0];
    EXPECT_NEAR(kColumns * grid.pitch, page.width - 36, 0.1);
    EXPECT_NEAR(grid.linePitch, kLinePitch, 0.01);
    double right = 0;
    double bottom = 0;
    for (const PageWords& each : pages)
      for (const Word& word : each.words)
        right = std::max(right, word.xMax);
    for (const Word& word : page.words)
      bottom = std::max(bottom, word.yMax);
    EXPECT_NEAR(grid.left, page.width - right, 0.5);
    EXPECT_GE(grid.left, 12.0);
    EXPECT_GE(grid.top - kLinePitch, 18.0);  // the blank start line is on the page too
    EXPECT_LE(bottom, page.height - 18.0);
  }
}

struct ControlCase {
  const char* name;
  std::string bytes;
  std::vector<std::vector<std::string>> pages;
};

TEST(PageRendererTest, ControlBytesActAsOnThePrinter) {
  const std::string doubled40 = [] {
    std::string cells;
    for (int i = 0; i < 40; ++i)
      cells += "W ";
    cells.pop_back();
    return cells;
  }();
  const ControlCase kCases[] = {
      {"a form feed ends the page, the last one starts none",
       "AB\r\n\x8C\r\nCD\r\n\x8C\r\n",
       {{"AB"}, {"", "CD"}}},
      {"a report without a form feed is one page", "AB\r\nCD", {{"AB", "CD"}}},
      {"two form feeds leave an empty sheet between them",
       "AB\x8C\x8C"
       "CD",
       {{"AB"}, {}, {"CD"}}},
      {"a line feed alone keeps the column", "AB\nCD\r\nEF", {{"AB", "  CD", "EF"}}},
      {"155 142 doubles the rest of the line; the lone 155 prints nothing",
       "\x9B\x8E"
       "AB C\x9B\r\nDE",
       {{"A B   C", "DE"}}},
      {"double width ends with its line",
       "\x9B\x8E"
       "AB\nCD",
       {{"A B", "    CD"}}},
      {"143 goes back to normal print",
       "\x9B\x8E"
       "A\x8F"
       "BC",
       {{"A BC"}}},
      {"a double-width line ends by itself after 40 characters",
       "\x9B\x8E" + std::string(41, 'W'),
       {{doubled40, "W"}}},
      {"a line ends by itself after 80 characters",
       std::string(81, 'X'),
       {{std::string(80, 'X'), "X"}}},
      {"other upper bytes are the screen's code page, 142 among them",
       "\x8E\x82\xC9\xCD\xBB\xE3\x9C\x7F",
       {{"Äé╔═╗π£⌂"}}},
      {"other control codes print nothing and take no column",
       std::string("A\x07"
                   "B\0C",
                   5),
       {{"ABC"}}},
      {"an escape not followed by shift out does nothing",
       "\x9B"
       "AB",
       {{"AB"}}},
  };
  for (const ControlCase& c : kCases) {
    SCOPED_TRACE(c.name);
    PdfFile pdf(rendered(c.bytes));
    EXPECT_EQ(cellsOf(pdf.pageWords()), c.pages);
  }
}

TEST(PageRendererTest, LinesFedPastTheBottomGoOnOnTheNextSheet) {
  std::string bytes;
  for (int line = 0; line < 100; ++line)
    bytes += "L\r\n";
  bytes += "\x8C\r\nEND\r\n";
  for (Paper paper : {kLetterPaper, kA4Paper}) {
    PdfFile pdf(rendered(bytes, paper));
    const std::vector<std::vector<std::string>> cells = cellsOf(pdf.pageWords());
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_GE(cells[0].size(), 60u);
    EXPECT_EQ(cells[0].size() + cells[1].size(), 100u);
    EXPECT_EQ(std::count(cells[1].begin(), cells[1].end(), "L"), cells[1].size());
    EXPECT_EQ(cells[2], (std::vector<std::string>{"", "END"}));
  }
}

HomeLocation homeCalled(std::string placeName) {
  HomeLocation home = DEFAULT_HOME;
  home.placeName = std::move(placeName);
  return home;
}

// Letters of the code page that share their codes with the report's own controls (Ä 142,
// Å 143, î 140, ¢ 155) print as typed; the report's controls still act.
TEST(PageRendererTest, TypedLettersPrintAsTyped) {
  const ReportBytes report = markedPrinterReport(ListingScope::International,
                                                 homeCalled("V\x8E"
                                                            "STER\x8F"
                                                            "S SWEDEN \x8C\x9B"),
                                                 "SM5\x8E");
  PdfFile pdf(renderReportPages(report, kA4Paper).value_or(""));
  const std::vector<std::vector<std::string>> pages = wordsOfPages(pdf.pageTexts());
  ASSERT_EQ(pages.size(), 7u);
  for (const auto& page : pages) {
    ASSERT_GE(page.size(), 2u);
    EXPECT_EQ(page[0], "BEAM HEADINGS FOR SM5Ä");
    EXPECT_TRUE(page[1].ends_with("MIN E VÄSTERÅS SWEDEN î¢")) << page[1];
  }
  // Read back as a printer reads bytes, the same letters were taken for controls.
  PdfFile misread(rendered(report.bytes(), kA4Paper));
  EXPECT_NE(wordsOfPages(misread.pageTexts()), pages);
}

// A header that wraps to a fifth line still leaves every page on one sheet of Letter,
// with the header at its top and the rows inside the margins.
TEST(PageRendererTest, AWrappedHeaderStillFitsEachPageOnItsSheet) {
  const std::string name = "SOUTH LAKE TAHOE CALIFORNIA UNITED STATE";
  ASSERT_EQ(name.size(), 40u);
  const ReportBytes report = markedPrinterReport(ListingScope::International, homeCalled(name));
  for (Paper paper : {kLetterPaper, kA4Paper}) {
    SCOPED_TRACE(paper == kLetterPaper ? "Letter" : "A4");
    PdfFile pdf(renderReportPages(report, paper).value_or(""));
    ASSERT_EQ(pdf.pageCount(), 7);
    const std::vector<PageWords> pages = pdf.pageWords();
    const std::vector<std::vector<std::string>> texts = wordsOfPages(pdf.pageTexts());
    ASSERT_EQ(texts.size(), 7u);
    for (std::size_t i = 0; i < pages.size(); ++i) {
      EXPECT_EQ(texts[i][0], "BEAM HEADINGS FOR HZ1AB") << "page " << i + 1;
      if (i + 1 < pages.size()) {
        EXPECT_EQ(texts[i].size(), 5u + 55) << "page " << i + 1;
      }
      double bottom = 0;
      for (const Word& word : pages[i].words)
        bottom = std::max(bottom, word.yMax);
      EXPECT_LE(bottom, pages[i].height - 18.0) << "page " << i + 1;
    }
  }
}

// The PostScript path a PDF printer queue takes (poppler's pdftops, then ghostscript)
// keeps the report as text in its fonts.
TEST(PageRendererTest, ThePagesKeepTheirTextThroughPostScript) {
  for (const char* tool : {"/usr/bin/pdftops", "/usr/bin/ps2pdf"}) {
    if (access(tool, X_OK) != 0) GTEST_SKIP() << tool << " is not installed";
  }
  testing::TemporaryDirectory directory("beam-ps");
  const std::filesystem::path pdf = directory.path() / "pages.pdf";
  const std::filesystem::path ps = directory.path() / "pages.ps";
  const std::filesystem::path again = directory.path() / "again.pdf";
  std::ofstream(pdf, std::ios::binary) << rendered(wholePrinterReport(ListingScope::International));
  ASSERT_EQ(runProcess({"pdftops", pdf.string(), ps.string()}).status, 0);
  ASSERT_EQ(runProcess({"ps2pdf", ps.string(), again.string()}).status, 0);
  const testing::ProcessResult text = runProcess({"pdftotext", "-layout", again.string(), "-"});
  EXPECT_NE(text.output.find("BEAM HEADINGS FOR HZ1AB"), std::string::npos);
  EXPECT_NE(text.output.find("GABORONE"), std::string::npos);
  EXPECT_NE(text.output.find("ABOVE ADDRESS."), std::string::npos);
}

// Only a font whose own glyphs are of one width will do, whatever was asked for: with
// nothing but a proportional font there is none.
TEST(PageRendererTest, AProportionalFontIsNoMonospacedFont) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::pair<const char*, bool> kCases[] = {{"DejaVuSans.ttf", false},
                                                 {"DejaVuSansMono.ttf", true}};
  for (const auto& [file, found] : kCases) {
    SCOPED_TRACE(file);
    if (!std::filesystem::exists(testing::kDejaVuFonts / file)) {
      GTEST_SKIP() << file << " is not installed";
    }
    testing::TemporaryDirectory directory("beam-one-font");
    const std::filesystem::path config =
        testing::writeOneFontConfig(directory.path(), testing::kDejaVuFonts / file);
    EXPECT_EXIT(
        {
          ::setenv("FONTCONFIG_FILE", config.c_str(), 1);
          const bool drawn = renderReportPages("AB\r\n", kLetterPaper).has_value();
          const bool said = !PageFont().find().empty();
          std::filesystem::remove_all(directory.path());
          std::exit(drawn == found && said != found ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

TEST(PageRendererTest, NoPagesWithoutAMonospacedFont) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  testing::TemporaryDirectory directory("beam-no-fonts");
  const std::filesystem::path config = directory.path() / "fonts.conf";
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  // Fontconfig reads its configuration once, so the program without fonts is a child. It
  // runs this test from its start and ends without destructors: it removes its own copy.
  EXPECT_EXIT(
      {
        ::setenv("FONTCONFIG_FILE", config.c_str(), 1);
        const bool drawn = renderReportPages("AB\r\n", kLetterPaper).has_value();
        std::filesystem::remove_all(directory.path());
        std::exit(drawn ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace beam
