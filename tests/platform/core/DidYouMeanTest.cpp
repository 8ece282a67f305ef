#include <gtest/gtest.h>

#include "platform/core/DidYouMean.h"

using namespace sc;

namespace {

TEST(DidYouMeanTest, NamesTheOneCloseName) {
  const std::vector<std::string_view> names = {"ArrowOffset", "Alignment", "Caption", "Color", "Cursor", "end"};
  struct {
    const char* Word;
    const char* Expected;
  } cases[] = {
      {"ArrowOfset", "; did you mean 'ArrowOffset'?"},  // a letter dropped
      {"arrowoffsett", "; did you mean 'ArrowOffset'?"},  // case aside, one added
      {"Caption", ""},                                   // the name itself is no misspelling
      {"Captoin", "; did you mean 'Caption'?"},          // two letters swapped
      {"ende", "; did you mean 'end'?"},
      {"Colr", "; did you mean 'Color'?"},
      {"Coloru", "; did you mean 'Color'?"},
      {"Width", ""},       // nothing close
      {"ArrowOff", ""},    // too many letters missing
      {"Curor", "; did you mean 'Cursor'?"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DidYouMean(c.Word, names), c.Expected) << c.Word;
}

TEST(DidYouMeanTest, TwoNamesAsCloseGiveNoGuess) {
  EXPECT_EQ(DidYouMean("Tab", {"Tag", "Tap"}), "");
  EXPECT_EQ(DidYouMean("Tab", {"Tag", "Tab2"}), "");
  EXPECT_EQ(DidYouMean("Tab", {}), "");
}

}  // namespace
