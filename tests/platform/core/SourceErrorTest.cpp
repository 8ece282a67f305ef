/*
 * Checks that what() puts line and column before the message, preceded by the file name when one
 * is given, while the accessors return the separate parts.
 */
#include "platform/core/SourceError.h"

#include <gtest/gtest.h>

using namespace sc;

namespace {

TEST(SourceErrorTest, NamesFileLineAndColumn) {
  const ESourceError withFile("expected '='", 12, 7, "a.form");
  EXPECT_STREQ(withFile.what(), "a.form:12:7: expected '='");
  EXPECT_EQ(withFile.Message(), "expected '='");
  EXPECT_EQ(withFile.FileName(), "a.form");
  EXPECT_EQ(withFile.Line(), 12);
  EXPECT_EQ(withFile.Column(), 7);
  EXPECT_STREQ(ESourceError("oops", 4, 2).what(), "4:2: oops");
}

}  // namespace
