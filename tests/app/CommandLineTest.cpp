/*
 * Feeds argument lists to the command line parser and compares the resulting options, or the exact
 * error text, with tables of expected values. Each table has its own parameterized suite, whose
 * single test body runs once per row. Flags the tables have no column for get small tests of their
 * own, and the last tests search the usage text. Parsing works on a plain list of strings, so no
 * process or file is needed.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using namespace sc;

namespace {

using Args = std::vector<std::string>;

// Rows are filled by position, so the three flags and the four file names must keep this order. An
// option that was not given is expected as false or as empty text.
struct TValidCase {
  Args Arguments;
  bool Headless, RightToLeft, Help;
  const char *Form, *Script, *Screenshot, *Dump;
};

class ValidCommandLineTest : public ::testing::TestWithParam<TValidCase> {};

TEST_P(ValidCommandLineTest, Parses) {
  const TValidCase& c = GetParam();
  TCommandLine options = TCommandLine::Parse(c.Arguments);
  EXPECT_EQ(options.Error, "");
  EXPECT_EQ(options.Headless, c.Headless);
  EXPECT_EQ(options.RightToLeft, c.RightToLeft);
  EXPECT_EQ(options.Help, c.Help);
  EXPECT_EQ(options.FormFile, c.Form);
  EXPECT_EQ(options.ScriptFile, c.Script);
  EXPECT_EQ(options.ScreenshotFile, c.Screenshot);
  EXPECT_EQ(options.DumpFile, c.Dump);
}

// The "=" form takes whatever follows as the value, so "--form=--odd name" yields a name that
// itself starts with dashes. Help does not discard what came before it: "--script s --help" still
// reports the script. Tests are named by row index, so a row inserted in the middle renames those
// after it.
INSTANTIATE_TEST_SUITE_P(
    Table, ValidCommandLineTest,
    ::testing::Values(
        TValidCase{{}, false, false, false, "", "", "", ""},
        TValidCase{{"--headless"}, true, false, false, "", "", "", ""},
        TValidCase{{"--headless", "--form", "a.form", "--script", "-", "--screenshot", "x.png", "--dump", "-", "--rtl"},
                   true, true, false, "a.form", "-", "x.png", "-"},
        TValidCase{{"--dump=out.txt", "--form=a.form", "--headless"}, true, false, false, "a.form", "", "", "out.txt"},
        // The shown window plays scripts and writes files as well.
        TValidCase{{"--script", "s", "--screenshot", "a.png", "--dump", "-"}, false, false, false, "", "s", "a.png", "-"},
        TValidCase{{"--headless", "--form=--odd name"}, true, false, false, "--odd name", "", "", ""},
        TValidCase{{"--headless", "--form", "-"}, true, false, false, "-", "", "", ""},
        TValidCase{{"--rtl"}, false, true, false, "", "", "", ""},
        TValidCase{{"--keyboard", "--headless"}, true, false, false, "", "", "", ""},
        TValidCase{{"--form", "a.form"}, false, false, false, "a.form", "", "", ""},
        TValidCase{{"--help"}, false, false, true, "", "", "", ""},
        TValidCase{{"-h"}, false, false, true, "", "", "", ""},
        TValidCase{{"--script", "s", "--help"}, false, false, true, "", "s", "", ""}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

struct TInvalidCase {
  Args Arguments;
  const char* Error;
};

class InvalidCommandLineTest : public ::testing::TestWithParam<TInvalidCase> {};

// Stay is checked together with --headless, because the parser rejects it alone; the invalid table
// holds that case.
TEST(CommandLineTest, StayKeepsAHeadlessWindow) {
  EXPECT_TRUE(TCommandLine::Parse({"--headless", "--stay"}).Stay);
  EXPECT_FALSE(TCommandLine::Parse({"--headless"}).Stay);
}

// Besides the message, this checks that a failed parse hands back no half-filled options. In
// "--headless --x=1" the first argument is good, yet Headless must come back false; in "--scale 2
// --scale=2" the valid first 2 must not survive either.
TEST_P(InvalidCommandLineTest, GivesOneLine) {
  TCommandLine options = TCommandLine::Parse(GetParam().Arguments);
  EXPECT_EQ(options.Error, GetParam().Error);
  EXPECT_EQ(options.Error.find('\n'), std::string::npos);
  EXPECT_FALSE(options.Headless);
  EXPECT_FALSE(options.Help);
  EXPECT_EQ(options.Scale, 0);
}

// Several rows differ only in how a value is missing. A following word that starts with two dashes
// is not taken as a value, so "--scale --headless" reports a missing number, while "--scale -2" is
// read as a number out of range and "--scale=" as an empty one. A lone "-" is a name for --form,
// --script and --dump but not for --screenshot, and --form and --script cannot both use it. The
// first bad argument decides, so "--x --help" is an error and not a request for help.
INSTANTIATE_TEST_SUITE_P(
    Table, InvalidCommandLineTest,
    ::testing::Values(
        TInvalidCase{{"--x"}, "stepdemo: unknown option '--x' (try 'stepdemo --help')"},
        TInvalidCase{{"--headless", "--x=1"}, "stepdemo: unknown option '--x=1' (try 'stepdemo --help')"},
        TInvalidCase{{"-x"}, "stepdemo: unknown option '-x' (try 'stepdemo --help')"},
        TInvalidCase{{"--x", "--help"}, "stepdemo: unknown option '--x' (try 'stepdemo --help')"},
        TInvalidCase{{"file.form"}, "stepdemo: unexpected argument 'file.form' (try 'stepdemo --help')"},
        TInvalidCase{{"--headless", "-"}, "stepdemo: unexpected argument '-' (try 'stepdemo --help')"},
        TInvalidCase{{"--headless", "--form"}, "stepdemo: option '--form' needs a file name"},
        TInvalidCase{{"--headless", "--form", "--rtl"}, "stepdemo: option '--form' needs a file name"},
        TInvalidCase{{"--headless", "--form="}, "stepdemo: option '--form' needs a file name"},
        TInvalidCase{{"--headless", "--script", ""}, "stepdemo: option '--script' needs a file name"},
        TInvalidCase{{"--headless", "--screenshot", "-"}, "stepdemo: option '--screenshot' needs a file name"},
        TInvalidCase{{"--headless", "--headless"}, "stepdemo: option '--headless' given twice"},
        TInvalidCase{{"--headless", "--dump", "a", "--dump=b"}, "stepdemo: option '--dump' given twice"},
        TInvalidCase{{"--headless=yes"}, "stepdemo: option '--headless' takes no value"},
        TInvalidCase{{"--keyboard=on"}, "stepdemo: option '--keyboard' takes no value"},
        TInvalidCase{{"--stay"}, "stepdemo: --stay needs --headless (try 'stepdemo --help')"},
        TInvalidCase{{"--headless", "--stay=1"}, "stepdemo: option '--stay' takes no value"},
        TInvalidCase{{"--headless", "--form", "-", "--script", "-"},
                     "stepdemo: --form and --script cannot both read standard input"},
        TInvalidCase{{"--scale", "abc"}, "stepdemo: --scale wants a number from 1 to 4, not 'abc'"},
        TInvalidCase{{"--scale=2x"}, "stepdemo: --scale wants a number from 1 to 4, not '2x'"},
        TInvalidCase{{"--scale", "9"}, "stepdemo: --scale wants a number from 1 to 4, not '9'"},
        TInvalidCase{{"--scale", "0.5"}, "stepdemo: --scale wants a number from 1 to 4, not '0.5'"},
        TInvalidCase{{"--scale", "-2"}, "stepdemo: --scale wants a number from 1 to 4, not '-2'"},
        TInvalidCase{{"--scale="}, "stepdemo: --scale wants a number from 1 to 4, not ''"},
        TInvalidCase{{"--scale"}, "stepdemo: option '--scale' needs a number from 1 to 4"},
        TInvalidCase{{"--scale", "--headless"}, "stepdemo: option '--scale' needs a number from 1 to 4"},
        TInvalidCase{{"--scale", "2", "--scale=2"}, "stepdemo: option '--scale' given twice"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(CommandLineTest, KeyboardIsAFlag) {
  EXPECT_TRUE(TCommandLine::Parse({"--keyboard"}).Keyboard);
  EXPECT_FALSE(TCommandLine::Parse({"--rtl"}).Keyboard);
}

// A Scale of 0 means the option was not given; it cannot clash with a real value, as those start
// at 1.
struct TScaleCase {
  Args Arguments;
  double Scale;
  const char* Text;
};

class ScaleCommandLineTest : public ::testing::TestWithParam<TScaleCase> {};

TEST_P(ScaleCommandLineTest, KeepsTheScaleAndItsText) {
  const TCommandLine options = TCommandLine::Parse(GetParam().Arguments);
  EXPECT_EQ(options.Error, "");
  // Exact comparison of doubles works here because 1, 1.25, 2 and 4 all have exact binary forms.
  EXPECT_EQ(options.Scale, GetParam().Scale);
  EXPECT_EQ(options.ScaleText, GetParam().Text);
}

// 1 and 4 are the accepted limits themselves, the counterpart to the rejected 0.5 and 9 in the
// invalid table.
INSTANTIATE_TEST_SUITE_P(
    Table, ScaleCommandLineTest,
    ::testing::Values(TScaleCase{{}, 0, ""}, TScaleCase{{"--scale", "2"}, 2, "2"},
                      TScaleCase{{"--scale=1.25", "--headless"}, 1.25, "1.25"},
                      TScaleCase{{"--headless", "--scale", "1", "--dump", "-"}, 1, "1"},
                      TScaleCase{{"--scale", "4"}, 4, "4"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(CommandLineTest, UsageNamesEveryOption) {
  const std::string usage = TCommandLine::Usage();
  for (const char* option :
       {"--headless", "--form", "--script", "--screenshot", "--dump", "--rtl", "--keyboard", "--scale", "--help"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(CommandLineTest, UsageSaysWhatRtlDoes) {
  const std::string usage = TCommandLine::Usage();
  // The two leading spaces aim at the option's own indented entry and pass over a mention that
  // follows a single space or a bracket.
  const std::size_t rtl = usage.find("  --rtl");
  // Must end the test on failure, since substr throws when it is given npos as its start.
  ASSERT_NE(rtl, std::string::npos);
  // Cuts out the text from this entry up to the next "--help", so the phrases below cannot be
  // matched elsewhere in the usage. With the entry at 200 and "--help" at 320, 120 characters are
  // kept.
  const std::string line = usage.substr(rtl, usage.find("--help", rtl) - rtl);
  // The phrase has to stand unbroken in the usage text; wrapping it onto a second line there would
  // make this search fail.
  EXPECT_NE(line.find("as on a system with right-to-left language support"), std::string::npos) << line;
  EXPECT_NE(line.find("swap left and right"), std::string::npos) << line;
}

}  // namespace
