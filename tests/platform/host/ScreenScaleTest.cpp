/*
 * Checks how the drawing scale is chosen from text settings, mostly with tables that pair an input
 * with the expected number, or with no value if the input is refused. The single parsers come
 * first, then the resolver that asks its sources in a fixed order: option, the program's own
 * variable, X resources, GDK scale and last the screen's own scale. A bad option or program
 * variable ends the search with an error, while a bad desktop hint is passed over.
 */
#include "platform/host/ScreenScale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

using namespace sc;

namespace {

using TMaybe = std::optional<double>;

// Scale is empty where Text has to be refused.
struct TParseCase {
  const char* Text;
  TMaybe Scale;
};

class ParseScaleTest : public ::testing::TestWithParam<TParseCase> {};

// Numbers outside 1 to 4 are refused here and not clamped, unlike those from the desktop's hints
// further down.
TEST_P(ParseScaleTest, TakesPlainNumbersFromOneToFour) {
  EXPECT_EQ(ParseScale(GetParam().Text), GetParam().Scale) << "'" << GetParam().Text << "'";
}

// Many refused rows are forms that strtod would accept, such as a leading blank, a plus sign, an
// exponent, hex or nan. The cases are named by index, because a test name may not contain
// characters such as the dot in 2.5.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseScaleTest,
    ::testing::Values(TParseCase{"1", 1.0}, TParseCase{"1.25", 1.25}, TParseCase{"2", 2.0}, TParseCase{"2.5", 2.5},
                      TParseCase{"3", 3.0}, TParseCase{"4", 4.0}, TParseCase{"4.0", 4.0}, TParseCase{"1.75", 1.75},
                      // Outside the range, by a little and by a lot.
                      TParseCase{"0.99", std::nullopt}, TParseCase{"4.01", std::nullopt}, TParseCase{"0", std::nullopt},
                      TParseCase{"-2", std::nullopt}, TParseCase{"1e400", std::nullopt},
                      // Not a plain number.
                      TParseCase{"", std::nullopt}, TParseCase{"abc", std::nullopt}, TParseCase{"2x", std::nullopt},
                      TParseCase{"2 ", std::nullopt}, TParseCase{" 2", std::nullopt}, TParseCase{"+2", std::nullopt},
                      TParseCase{"2e0", std::nullopt}, TParseCase{"0x2", std::nullopt}, TParseCase{"2,5", std::nullopt},
                      TParseCase{"nan", std::nullopt}, TParseCase{"inf", std::nullopt},
                      TParseCase{"infinity", std::nullopt}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(ScreenScaleTest, ParseIgnoresTheLocale) {
  // A locale with a decimal comma must not change what "1.5" means.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale";
  const TMaybe scale = ParseScale("1.5");
  // The locale belongs to the whole process, so it is put back before the check and does not reach
  // later tests.
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(scale, 1.5);
}

TEST(ScreenScaleTest, ErrorNamesTheSourceAndStaysOneLine) {
  EXPECT_EQ(ScaleError("--scale", "abc"), "--scale wants a number from 1 to 4, not 'abc'");
  EXPECT_EQ(ScaleError(ScaleVariable, "9"), "STEPCONTROLS_SCALE wants a number from 1 to 4, not '9'");
  // The line break and the tab each turn into a question mark, which keeps the message on one
  // line.
  EXPECT_EQ(ScaleError("--scale", "1\n2\t"), "--scale wants a number from 1 to 4, not '1?2?'");
}

// Resources is a whole resource text with one "name: value" entry per line, not just the value.
struct TXftCase {
  const char* Resources;
  TMaybe Scale;
};

class XftDpiTest : public ::testing::TestWithParam<TXftCase> {};

// 96 dpi is scale 1, so 120 gives 120 / 96 = 1.25. Results outside the range are clamped: 72 / 96
// = 0.75 becomes 1 and 480 / 96 = 5 becomes 4.
TEST_P(XftDpiTest, GivesDpiOver96) { EXPECT_EQ(ScaleFromXftDpi(GetParam().Resources), GetParam().Scale); }

// A bad last entry hides a good earlier one: 192 followed by "lots" gives no value, not 2. The
// name has to match as a whole, and a line without a colon does not count.
INSTANTIATE_TEST_SUITE_P(
    Table, XftDpiTest,
    ::testing::Values(
        TXftCase{"Xft.dpi:\t192\n", 2.0}, TXftCase{"Xft.dpi:\t120", 1.25}, TXftCase{"Xft.dpi:\t144\n", 1.5},
        TXftCase{"Xft.dpi:\t96\n", 1.0}, TXftCase{"Xft.dpi: 108.5\n", 108.5 / 96},
        // Clamped into 1..4.
        TXftCase{"Xft.dpi:\t72\n", 1.0}, TXftCase{"Xft.dpi:\t480\n", 4.0},
        // Among other resources, with blanks around the name and the value.
        TXftCase{"Xcursor.size:\t24\nXft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 1.5},
        TXftCase{"  Xft.dpi : 192 \n", 2.0},
        // The last line for the name counts, even when it is bad.
        TXftCase{"Xft.dpi:\t96\nXft.dpi:\t192\n", 2.0}, TXftCase{"Xft.dpi:\t192\nXft.dpi:\tlots\n", std::nullopt},
        // Absent, or not a positive number.
        TXftCase{"", std::nullopt}, TXftCase{"Xcursor.size:\t24\n", std::nullopt},
        TXftCase{"Xft.dpi:\t0\n", std::nullopt}, TXftCase{"Xft.dpi:\t-96\n", std::nullopt},
        TXftCase{"Xft.dpi:\tnan\n", std::nullopt}, TXftCase{"Xft.dpi:\t\n", std::nullopt},
        TXftCase{"Xft.dpi\t192\n", std::nullopt},
        // Other names that end or start the same.
        TXftCase{"*dpi:\t192\n", std::nullopt}, TXftCase{"Xft.dpix:\t192\n", std::nullopt},
        TXftCase{"MyXft.dpi:\t192\n", std::nullopt}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// A null Value stands for a variable that is not set.
struct TGdkCase {
  const char* Value;
  TMaybe Scale;
};

class GdkScaleTest : public ::testing::TestWithParam<TGdkCase> {};

// A whole number above the range is clamped, so 8 gives 4. A fraction is refused, and so is a
// number too large for a 64-bit integer, which does not become 4.
TEST_P(GdkScaleTest, TakesWholeNumbers) { EXPECT_EQ(ScaleFromGdkScale(GetParam().Value), GetParam().Scale); }

INSTANTIATE_TEST_SUITE_P(Table, GdkScaleTest,
                         ::testing::Values(TGdkCase{"1", 1.0}, TGdkCase{"2", 2.0}, TGdkCase{"3", 3.0},
                                           TGdkCase{"8", 4.0}, TGdkCase{nullptr, std::nullopt},
                                           TGdkCase{"", std::nullopt}, TGdkCase{"0", std::nullopt},
                                           TGdkCase{"-1", std::nullopt}, TGdkCase{"1.5", std::nullopt},
                                           TGdkCase{"2x", std::nullopt}, TGdkCase{" 2", std::nullopt},
                                           TGdkCase{"99999999999999999999", std::nullopt}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

using TText = std::optional<std::string>;

// Error is empty if nothing was refused. After a refusal Scale is 1, whatever the later sources
// hold.
struct TResolveCase {
  TScaleSources Sources;
  double Scale;
  const char* Error;
};

class ResolveScaleTest : public ::testing::TestWithParam<TResolveCase> {};

TEST_P(ResolveScaleTest, TakesTheFirstSourceThatSays) {
  // Starts with old text, so the cases that expect an empty error pass only if ResolveScale clears
  // it.
  std::string error = "left from before";
  EXPECT_EQ(ResolveScale(GetParam().Sources, error), GetParam().Scale);
  EXPECT_EQ(error, GetParam().Error);
}

const TText Dpi192 = "Xft.dpi:\t192\n";

// The sources are filled in the order they are asked, and those left out at the end stay unset. In
// the row with "" and "1.5" both hints are silent, as the resources are empty and 1.5 is not a
// whole number, so the result is the default 1. An empty option is an error, although an empty
// variable counts as unset.
INSTANTIATE_TEST_SUITE_P(
    Table, ResolveScaleTest,
    ::testing::Values(
        TResolveCase{{}, 1, ""},
        TResolveCase{{"1.5", "2", Dpi192, "3"}, 1.5, ""},
        TResolveCase{{std::nullopt, "2.5", Dpi192, "3"}, 2.5, ""},
        TResolveCase{{std::nullopt, std::nullopt, Dpi192, "3"}, 2, ""},
        TResolveCase{{std::nullopt, std::nullopt, std::nullopt, "3"}, 3, ""},
        // An empty variable counts as unset.
        TResolveCase{{std::nullopt, "", Dpi192, "3"}, 2, ""},
        // The desktop's hints are passed over when bad or silent.
        TResolveCase{{std::nullopt, std::nullopt, "Xft.dpi:\tlots\n", "3"}, 3, ""},
        TResolveCase{{std::nullopt, std::nullopt, "Xcursor.size:\t24\n", "2"}, 2, ""},
        TResolveCase{{std::nullopt, std::nullopt, "", "1.5"}, 1, ""},
        // The screen's own scale comes last: any setting before it wins.
        TResolveCase{{std::nullopt, std::nullopt, std::nullopt, std::nullopt, 2}, 2, ""},
        TResolveCase{{std::nullopt, "", std::nullopt, std::nullopt, 2}, 2, ""},
        TResolveCase{{std::nullopt, std::nullopt, std::nullopt, "3", 2}, 3, ""},
        // The user's own values are refused, even when a later source is fine.
        TResolveCase{{"abc", "2", Dpi192, "3"}, 1, "--scale wants a number from 1 to 4, not 'abc'"},
        TResolveCase{{"", std::nullopt, std::nullopt, std::nullopt}, 1, "--scale wants a number from 1 to 4, not ''"},
        TResolveCase{{std::nullopt, "9", Dpi192, "3"}, 1, "STEPCONTROLS_SCALE wants a number from 1 to 4, not '9'"},
        // The option wins before the variable is looked at.
        TResolveCase{{"2", "9", std::nullopt, std::nullopt}, 2, ""}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Only the two variables are read; the option and the X resources are left for the caller to fill
// in.
TEST(ScreenScaleTest, SourcesFromEnvironmentReadBothVariables) {
  // The final 1 makes setenv replace a value that the surrounding environment may already have.
  setenv("STEPCONTROLS_SCALE", "1.5", 1);
  setenv("GDK_SCALE", "2", 1);
  const TScaleSources set = ScaleSourcesFromEnvironment();
  // The variables are removed before the first result is checked, so the sources must hold their
  // own copies of the text.
  unsetenv("STEPCONTROLS_SCALE");
  unsetenv("GDK_SCALE");
  const TScaleSources unset = ScaleSourcesFromEnvironment();
  EXPECT_EQ(set.Environment, TText("1.5"));
  EXPECT_EQ(set.GdkScale, TText("2"));
  EXPECT_FALSE(set.Option);
  EXPECT_FALSE(set.XResources);
  EXPECT_FALSE(unset.Environment);
  EXPECT_FALSE(unset.GdkScale);
}

// Without a display there is simply no value, which the resolver treats like any other silent
// source.
TEST(ScreenScaleTest, NoDisplayHasNoResources) { EXPECT_EQ(ReadXResources(nullptr), std::nullopt); }

}  // namespace
