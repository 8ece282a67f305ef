/*
 * Checks which locale strings count as right-to-left and that the Middle East metric follows its
 * setter.
 */
#include <gtest/gtest.h>

#include "platform/graphics/text/SystemMetrics.h"

using namespace sc;

// The answer for ku depends on the territory: ku_IQ is right-to-left and ku_TR is not, so the
// language code alone cannot decide.
TEST(SystemMetrics, RightToLeftLocales) {
  const struct {
    const char* locale;
    bool rtl;
  } cases[] = {
      {"ar_EG.UTF-8", true}, {"he_IL.UTF-8", true}, {"fa_IR", true}, {"ur", true},     {"yi_US", true},
      {"ps_AF", true},       {"sd_PK", true},       {"ug_CN", true}, {"dv_MV", true},  {"ku_IQ.UTF-8", true},
      {"ku_TR.UTF-8", false}, {"en_US.UTF-8", false}, {"de_DE", false}, {"C", false}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsRightToLeftLanguage(c.locale), c.rtl) << c.locale;
}

TEST(SystemMetrics, MiddleEastCanBeSet) {
  SetMiddleEastEnabled(true);
  EXPECT_EQ(GetSystemMetrics(SM_MIDEASTENABLED), 1);
  SetMiddleEastEnabled(false);
  EXPECT_EQ(GetSystemMetrics(SM_MIDEASTENABLED), 0);
  EXPECT_EQ(GetSystemMetrics(0), 0);
}
