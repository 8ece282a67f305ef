/*
 * Tests the parser that turns the text of a form into a tree of object and property nodes, without
 * creating components or looking up classes. Single values go through ParseValueText and whole
 * forms through ParseForm; both throw EReadError on bad text. The tests check the values and the
 * positions kept in the nodes, since a later stage can use those to point at the source, and the
 * wording of errors. The last test parses the demo form from the source tree.
 */
#include "platform/streaming/internal/Parser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/streaming/ReadError.h"

using namespace sc;

namespace {

// Wraps each text as a String value and puts them in one List, the shape a parenthesised list of
// quoted strings parses to.
TValue Strs(std::vector<std::string> items) {
  std::vector<TValue> values;
  for (auto& s : items) values.push_back(TValue::String(s));
  return TValue::List(std::move(values));
}

TEST(ParserTest, ValuesAsWritten) {
  struct TCase {
    const char* Text;
    TValue Value;
  };
  // Hexadecimal numbers that fit in 32 bits are read as signed 32-bit values: $8000000F is
  // 2147483663, and less 4294967296 that is -2147483633. A longer one such as $100000000 keeps its
  // full value. The smallest 64-bit integer needs its sign taken into account, because
  // 9223372036854775808 without it does not fit. Character codes split at 255: #233 gives the
  // single byte E9, while #8364 gives three bytes of UTF-8.
  const TCase cases[] = {
      {"126", TValue::Integer(126)},
      {"-11", TValue::Integer(-11)},
      {"$1f", TValue::Integer(31)},
      {"$8000000F", TValue::Integer(-2147483633)},  // a system colour: 32-bit two's complement
      {"$7FFFFFFF", TValue::Integer(2147483647)},
      {"$FFFFFFFF", TValue::Integer(-1)},
      {"$100000000", TValue::Integer(4294967296LL)},
      {"-$10", TValue::Integer(-16)},
      {"9223372036854775807", TValue::Integer(INT64_MAX)},
      {"-9223372036854775808", TValue::Integer(INT64_MIN)},
      {"alClient", TValue::Ident("alClient")},
      {"Form2.Menu1", TValue::Ident("Form2.Menu1")},
      {"'StepDemo'", TValue::String("StepDemo")},
      {"''", TValue::String("")},
      {"'it''s'", TValue::String("it's")},
      {"'a'#13#10'b'", TValue::String("a\r\nb")},
      {"#65#66", TValue::String("AB")},
      {"#233", TValue::String("\xE9")},             // up to 255: that byte
      {"#8364", TValue::String("\xE2\x82\xAC")},    // above: UTF-8 of the code point
      {"#128512", TValue::String("\xF0\x9F\x98\x80")},
      {"'caf\xC3\xA9'", TValue::String("caf\xC3\xA9")},
      {"'\xFF\xFE'", TValue::String("\xFF\xFE")},   // any bytes inside quotes
      {"'a' +\n  'b' + #33", TValue::String("ab!")},
      {"[]", TValue::Set({})},
      {"[fsBold, fsItalic]", TValue::Set({"fsBold", "fsItalic"})},
      {"[ fsBold ]", TValue::Set({"fsBold"})},
      {"()", TValue::List({})},
      {"(\n  'first'\n  'second')", Strs({"first", "second"})},
      {"(1 (2 'x') [a] b)",
       TValue::List({TValue::Integer(1), TValue::List({TValue::Integer(2), TValue::String("x")}),
                     TValue::Set({"a"}), TValue::Ident("b")})},
  };
  for (const TCase& c : cases) {
    // Caught inside the loop, so a text that is refused fails its own case and the rest are still
    // tried.
    try {
      EXPECT_EQ(TParser(c.Text).ParseValueText().Value, c.Value) << c.Text;
    } catch (const EReadError& e) {
      ADD_FAILURE() << c.Text << ": " << e.what();
    }
  }
}

TEST(ParserTest, TreeWithPositions) {
  const char* text =
      "object StepDemo: TStepDemo\n"
      "  Left = 126\n"
      "  Font.Style = [fsBold]\n"
      "  Items.Strings = (\n"
      "    'first'\n"
      "    'second')\n"
      "  OnClick = SomeHandler\n"
      "  object Panel1: TPanel\n"
      "    Align = alClient\n"
      "  end\n"
      "  object TLabel\n"
      "  end\n"
      "end\n";
  TObjectNode root = TParser(text, "StepDemo.form").ParseForm();
  EXPECT_EQ(root.Name, "StepDemo");
  EXPECT_EQ(root.ClassName, "TStepDemo");
  // In "object StepDemo: TStepDemo" the name starts in column 8, after the keyword and a blank,
  // and the class in column 18, after the colon and a blank.
  EXPECT_EQ(std::vector<int>({root.Line, root.Column, root.NameLine, root.NameColumn, root.ClassLine,
                              root.ClassColumn}),
            std::vector<int>({1, 1, 1, 8, 1, 18}));
  // The string list spread over three lines counts as one property. This is an ASSERT because the
  // entries are indexed below.
  ASSERT_EQ(root.Properties.size(), 4u);
  const TPropertyNode& style = root.Properties[1];
  EXPECT_EQ(style.Path, "Font.Style");
  // The path starts in column 3 and takes ten characters; a blank, the '=' and another blank
  // follow, so the value's bracket is in column 16.
  EXPECT_EQ(std::vector<int>({style.Line, style.Column, style.ValueLine, style.ValueColumn}),
            std::vector<int>({3, 3, 3, 16}));
  EXPECT_EQ(root.Properties[2].Value, Strs({"first", "second"}));
  EXPECT_EQ(root.Properties[3].Value, TValue::Ident("SomeHandler"));
  ASSERT_EQ(root.Children.size(), 2u);
  const TObjectNode& panel = root.Children[0];
  EXPECT_EQ(panel.Name, "Panel1");
  EXPECT_EQ(panel.ClassName, "TPanel");
  EXPECT_EQ(std::vector<int>({panel.Line, panel.Column}), std::vector<int>({8, 3}));
  EXPECT_EQ(panel.Properties.at(0).Value, TValue::Ident("alClient"));
  const TObjectNode& unnamed = root.Children[1];
  // A single word after "object" is taken as the class, and the name stays empty.
  EXPECT_EQ(unnamed.Name, "");
  EXPECT_EQ(unnamed.ClassName, "TLabel");
  EXPECT_EQ(std::vector<int>({unnamed.ClassLine, unnamed.ClassColumn}), std::vector<int>({11, 10}));
}

TEST(ParserTest, KeywordsIgnoreCaseAndLineEndingsAndByteOrderMarkAreAccepted) {
  // Mixes a byte order mark, CR LF pairs, a lone CR and a tab. The mark takes up no column, so the
  // root still starts in column 1, and the tab counts as one, which puts "Object" in column 2.
  TObjectNode root = TParser("\xEF\xBB\xBFOBJECT A: TA\r\n  X = 1\r\n\tObject B: TB\rEnd\r\nEND").ParseForm();
  EXPECT_EQ(root.Properties.at(0).Line, 2);
  EXPECT_EQ(root.Children.at(0).Line, 3);
  EXPECT_EQ(root.Children.at(0).Column, 2);
  EXPECT_EQ(root.Name, "A");
  EXPECT_EQ(root.Column, 1);
}

TEST(ParserTest, ColumnsCountCharactersNotBytes) {
  try {
    // The quotes, two characters and a blank fill columns 1 to 5, so the 5 is in column 6. Counted
    // in bytes it would be 9, because the two characters take two and three bytes.
    TParser("'\xC3\xA9\xE2\x82\xAC' 5").ParseValueText();
    FAIL() << "accepted";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), "expected end of text but found '5'");
    EXPECT_EQ(e.Column(), 6);
  }
}

TEST(ParserTest, ErrorTextNamesFileLineAndColumn) {
  try {
    TParser("object A: TA\n  Left\n  Caption = 'x'\nend", "StepDemo.form").ParseForm();
    FAIL() << "accepted";
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "StepDemo.form:2:7: expected '=' after 'Left'");
    EXPECT_EQ(e.FileName(), "StepDemo.form");
  }
  // Without a file name the text starts with the line, with no colon in front.
  EXPECT_STREQ(EReadError("oops", 4, 2).what(), "4:2: oops");
}

TEST(ParserTest, LongTokensAreShortenedInMessages) {
  std::string name(100, 'x');
  try {
    TParser("object A: TA\n  " + name + " 1\nend").ParseForm();
    FAIL() << "accepted";
  } catch (const EReadError& e) {
    // The found token is the short 1, so the long name before it does not appear at all.
    EXPECT_EQ(e.Message(), "expected '=' but found '1'");
  }
  try {
    TParser("object A: TA " + name + "\n").ParseForm();
    FAIL() << "accepted";
  } catch (const EReadError& e) {
    // 37 characters and three dots make 40 in place of the 100 in the text.
    EXPECT_EQ(e.Message(), "expected '=' after '" + std::string(37, 'x') + "...'");
  }
  try {
    TParser("object A: TA\nend " + name).ParseForm();
    FAIL() << "accepted";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), "expected end of file but found '" + std::string(37, 'x') + "...'");
  }
}

}  // namespace

namespace {

TEST(ParserTest, TheDemoFormParses) {
  // Opened as binary so that the parser sees the line endings as they are in the file.
  std::ifstream in(STEP_SOURCE_DIR "/step/StepDemo.form", std::ios::binary);
  ASSERT_TRUE(in) << "no demo form";
  // The extra parentheses around the first argument keep the line from being read as the
  // declaration of a function.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TObjectNode root = TParser(text, "StepDemo.form").ParseForm();
  EXPECT_EQ(root.Name, "StepDemo");
  EXPECT_EQ(root.ClassName, "TStepDemo");
  // Checks no more than the root and that it has children, so the demo form's content can change
  // without touching this test.
  EXPECT_FALSE(root.Children.empty());
}

}  // namespace
