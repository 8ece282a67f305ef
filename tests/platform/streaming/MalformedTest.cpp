/*
 * Feeds the form reader one broken description after another and checks that each is refused with
 * a known message at a known line and column, and that the root comes out as if nothing had been
 * read. The table holds syntax errors, names and values that do not fit the classes, references
 * that cannot be resolved, and texts that go over a size limit. One test runs the whole table: it
 * reads each text into a new root, compares the parts of the EReadError and then looks at the
 * root.
 */
#include <gtest/gtest.h>

#include <string>

#include "Things.h"
#include "platform/streaming/ReadError.h"
#include "platform/streaming/Reader.h"

using namespace sc;

using namespace things;

namespace {

// A count of 0 gives an empty string. The long cases are built with it, so their size shows in the
// table as a number.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A form whose first thing has `body` as its properties.
std::string WithThing(const std::string& body) {
  return "object F: TThingRoot\n  object Thing1: TThing\n" + body + "  end\nend\n";
}

// Several number cases sit right at an edge: 4294967296 is 2 to the power 32, -2147483649 is one
// below the smallest 32-bit integer, and $1 followed by sixteen zeros is 2 to the power 64.
// Character code 1114112 is 0x110000, one past the last Unicode code point, and 55296 is 0xD800,
// the first surrogate.
struct TCase {
  // Added to every check's message, because one test body runs all the cases and the line of the
  // check does not tell them apart.
  const char* What;
  std::string Text;
  // Both count from 1. A value of the wrong kind is reported where the whole value starts, so
  // mkNine gives column 13, the opening bracket of the set. An unknown name in a dotted path is
  // reported at its own part: Font.Bar starts in column 5 and Bar in 10. An '=' missing at the end
  // of a line is reported right behind the name: Left fills columns 5 to 8, which gives 9.
  int Line, Column;
  // The bare message, without file name and position. A suggestion is part of it, so TThnig must
  // bring up TThing, while TFoo must get none.
  std::string Message;
};

const TCase Cases[] = {
    {"empty file", "", 1, 1, "expected 'object' but found end of file"},
    {"blank file", "\n\n  ", 3, 3, "expected 'object' but found end of file"},
    {"not an object", "Left = 1", 1, 1, "expected 'object' but found 'Left'"},
    {"root of another class", "object F: TThing\nend", 1, 11, "expected class TThingRoot but found TThing"},
    {"unknown class", "object F: TThingRoot\n  object A: TFoo\n  end\nend", 2, 13, "unknown class 'TFoo'"},
    {"misspelt class", "object F: TThingRoot\n  object A: TThnig\n  end\nend", 2, 13,
     "unknown class 'TThnig'; did you mean 'TThing'?"},
    {"class not creatable", "object F: TThingRoot\n  object A: TThingBase\n  end\nend", 2, 13,
     "class 'TThingBase' cannot be created"},
    {"unknown property", WithThing("    Foo = 1\n"), 3, 5, "unknown property 'Foo' of TThing"},
    {"unknown sub-property", WithThing("    Font.Bar = 1\n"), 3, 10, "unknown property 'Bar' of TThingFont"},
    {"dotted plain property", WithThing("    Count.X = 1\n"), 3, 5, "property 'Count' of TThing has no sub-properties"},
    {"object property set whole", WithThing("    Font = 1\n"), 3, 12,
     "wrong value for 'Font': expected its properties one by one (Font.Name = ...)"},
    {"string for integer", WithThing("    Count = 'x'\n"), 3, 13, "wrong value for 'Count': expected an integer"},
    {"integer for boolean", WithThing("    Visible = 1\n"), 3, 15, "wrong value for 'Visible': expected True or False"},
    {"unknown enum value", WithThing("    Shape = shHex\n"), 3, 13,
     "wrong value for 'Shape': expected one of shCircle, shSquare, shTriangle"},
    {"bad set member", WithThing("    Marks = [mkOne, mkNine]\n"), 3, 13,
     "wrong value for 'Marks': 'mkNine' is not one of mkOne, mkTwo, mkThree"},
    {"unknown colour name", WithThing("    Color = clPlaid\n"), 3, 13, "wrong value for 'Color': unknown identifier 'clPlaid'"},
    {"number in a string list", WithThing("    Lines = (\n      'a'\n      1)\n"), 3, 13,
     "wrong value for 'Lines': expected a string"},
    {"integer beyond 32 bits", WithThing("    Count = 4294967296\n"), 3, 13,
     "number out of range for 'Count': 4294967296 (-2147483648..2147483647)"},
    {"colour beyond 32 bits", WithThing("    Color = -2147483649\n"), 3, 13,
     "number out of range for 'Color': -2147483649 (-2147483648..2147483647)"},
    {"integer beyond 64 bits", WithThing("    Count = 99999999999999999999\n"), 3, 13, "number out of range"},
    {"hex beyond 64 bits", WithThing("    Count = $10000000000000000\n"), 3, 13, "number out of range"},
    {"float", WithThing("    Count = 1.5\n"), 3, 13, "floating-point values are not supported"},
    {"float with exponent", WithThing("    Count = 1e5\n"), 3, 13, "floating-point values are not supported"},
    {"letters after digits", WithThing("    Count = 12ab\n"), 3, 13, "invalid number '12ab'"},
    {"bare dollar", WithThing("    Count = $\n"), 3, 13, "expected hexadecimal digits after '$'"},
    {"unterminated string", WithThing("    Caption = 'abc\n"), 3, 15, "unterminated string"},
    {"string at end of file", "object F: TThingRoot\n  Caption = 'abc", 2, 13, "unterminated string"},
    {"character code too big", WithThing("    Caption = 'a'#1114112\n"), 3, 18, "character code out of range"},
    {"surrogate character code", WithThing("    Caption = #55296\n"), 3, 15, "character code out of range"},
    {"hash without digits", WithThing("    Caption = #x\n"), 3, 15, "expected a character code after '#'"},
    {"plus without string", WithThing("    Caption = 'a' + 1\n"), 3, 21, "expected a string but found '1'"},
    {"missing equals", WithThing("    Left\n    Caption = 'x'\n"), 3, 9, "expected '=' after 'Left'"},
    {"a misspelt end", WithThing("    Left = 1\n  ende\n"), 4, 7, "expected '=' after 'ende'; did you mean 'end'?"},
    {"missing equals on the line", WithThing("    Left 1\n"), 3, 10, "expected '=' but found '1'"},
    {"missing value", WithThing("    Count = =\n"), 3, 13, "expected a value but found '='"},
    {"set without commas", WithThing("    Marks = [mkOne mkTwo]\n"), 3, 20, "expected ',' but found 'mkTwo'"},
    {"set of numbers", WithThing("    Marks = [1]\n"), 3, 14, "expected a set member but found '1'"},
    {"unclosed list", "object F: TThingRoot\n  object A: TThing\n    Lines = (\n      'a'\n", 5, 1,
     "expected ')' but found end of file"},
    {"missing end", "object F: TThingRoot\n  object A: TThing\n  end\n", 4, 1, "expected 'end' but found end of file"},
    {"property after a child", "object F: TThingRoot\n  object A: TThing\n  end\n  Caption = 'x'\nend", 4, 3,
     "expected 'end' but found 'Caption'"},
    {"object without name", "object\nend", 2, 1, "expected a name but found 'end'"},
    {"object without class", "object F:\nend", 2, 1, "expected a class name but found 'end'"},
    {"trailing text", "object F: TThingRoot\nend\nextra", 3, 1, "expected end of file but found 'extra'"},
    {"second root", "object F: TThingRoot\nend\nobject G: TThingRoot\nend", 3, 1,
     "expected end of file but found 'object'"},
    {"control byte", "object F: TThingRoot\n\x01", 2, 1, "unexpected character 0x01"},
    {"nul byte", std::string("object F: TThingRoot\n  \0", 24), 2, 3, "unexpected character 0x00"},
    {"stray punctuation", WithThing("    Count = 1;\n"), 3, 14, "unexpected character ';'"},
    {"invalid UTF-8 outside a string", "object F: TThingRoot\n  \xFF\nend", 2, 3, "invalid UTF-8 byte 0xFF"},
    {"truncated UTF-8 outside a string", "object F: TThingRoot\n  \xC3", 2, 3, "invalid UTF-8 byte 0xC3"},
    {"letter beyond ASCII", "object F: TThingRoot\n  \xC3\xA9 = 1\nend", 2, 3, "unexpected character U+00E9"},
    {"unknown handler", WithThing("    OnClick = Nope\n"), 3, 15, "unknown handler 'Nope'"},
    {"misspelt handler", WithThing("    OnClick = ThingClikc\n"), 3, 15, "unknown handler 'ThingClikc'; did you mean 'ThingClick'?"},
    {"handler given as string", WithThing("    OnClick = 'ThingClick'\n"), 3, 15,
     "wrong value for 'OnClick': expected a handler name"},
    {"unknown component", WithThing("    Buddy = Nobody\n"), 3, 13, "unknown component 'Nobody'"},
    {"component of the wrong class",
     "object F: TThingRoot\n  object A: TThing\n    Buddy = G\n  end\n  object G: TGadget\n  end\nend", 3, 13,
     "component 'G' has the wrong class for 'Buddy'"},
    {"root reference of the wrong class", "object F: TThingRoot\n  Main = F\nend", 2, 10,
     "component 'F' has the wrong class for 'Main'"},
    {"field of the wrong class",
     "object F: TThingRoot\n  object Thing1: TThing\n  end\n  object Odd: TGadget\n  end\nend", 4, 10,
     "field 'Odd' has the wrong class"},
    {"duplicate name", "object F: TThingRoot\n  object A: TThing\n  end\n  object a: TGadget\n  end\nend", 4, 10,
     "A component named a already exists"},
    {"dotted name", "object F: TThingRoot\n  object A.B: TThing\n  end\nend", 2, 10,
     "'A.B' is not a valid component name"},
    {"objects nested 10000 deep",
     "object F: TThingRoot\n" + Repeat("object A: TThing\n", 10000) + Repeat("end\n", 10001), 65, 1,
     "objects nested too deeply"},
    {"line over a mebibyte", WithThing("    Caption = '" + std::string(1u << 20, 'a') + "'\n"), 3, 1048577,
     "line longer than 1048576 bytes"},
    {"line of over a mebibyte of blanks", WithThing(std::string(1u << 20, ' ') + "\tCaption = 'x'\n"), 3, 1048577,
     "line longer than 1048576 bytes"},
    {"name over a mebibyte", WithThing("    " + std::string(1u << 20, 'a') + " = 1\n"), 3, 1048577,
     "line longer than 1048576 bytes"},
    {"string over 64 KiB", WithThing("    Caption = '" + std::string(65537, 'a') + "'\n"), 3, 15,
     "string longer than 65536 bytes"},
    {"string over 64 KiB in pieces", WithThing("    Caption = '" + std::string(40000, 'a') + "'#13#10 +\n      '" +
                                                  std::string(40000, 'b') + "'\n"),
     4, 7, "string longer than 65536 bytes"},
    {"character codes over 64 KiB", WithThing("    Caption = " + Repeat("#9", 65537) + "\n"), 3, 15,
     "string longer than 65536 bytes"},
    {"list of 100001 items", WithThing("    Lines = (" + Repeat("1 ", 100001) + ")\n"), 3, 200014,
     "more than 100000 items in one list"},
    {"set of 100001 members", WithThing("    Marks = [" + Repeat("a, ", 100000) + "a]\n"), 3, 300014,
     "more than 100000 members in one set"},
    {"10000 objects besides the root", "object F: TThingRoot\n" + Repeat("  object TThing end\n", 10000) + "end\n",
     10001, 3, "more than 10000 objects in one description"},
    {"description over 16 MiB", "object F: TThingRoot\nend\n" + Repeat(std::string(1023, ' ') + "\n", 16 * 1024), 1, 1,
     "description larger than 16777216 bytes"},
    {"lists nested 10000 deep", WithThing("    Lines = " + Repeat("(", 10000) + Repeat(")", 10000) + "\n"), 3, 77,
     "lists nested too deeply"},
};

TEST(MalformedTest, EachGivesOneErrorAtItsPlaceAndLeavesNothingBehind) {
  // Comes before the first read, because the texts refer to their classes by name.
  RegisterThings();
  for (const TCase& c : Cases) {
    // A new root for each case, so names such as A and Thing1 can be used again and anything found
    // afterwards comes from this text.
    TThingRoot root(nullptr);
    // An exception of another type is not caught here; gtest reports it as a failure and the
    // remaining cases do not run.
    try {
      // The largest text is a complete form of 25 bytes followed by 16 * 1024 lines of 1024 bytes.
      // Those lines alone make 16777216 bytes, so the total is 25 over the limit, and the error is
      // placed at 1:1.
      ReadForm(c.Text, "Bad.form", root);
      // Reached when ReadForm returns normally. ADD_FAILURE does not leave the function, so the
      // loop goes on.
      ADD_FAILURE() << c.What << ": accepted";
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), c.Message) << c.What;
      EXPECT_EQ(e.Line(), c.Line) << c.What;
      EXPECT_EQ(e.Column(), c.Column) << c.What;
      // Checks how the parts are joined, for example "Bad.form:3:5: unknown property 'Foo' of
      // TThing".
      EXPECT_EQ(std::string(e.what()),
                "Bad.form:" + std::to_string(c.Line) + ":" + std::to_string(c.Column) + ": " + c.Message)
          << c.What;
    }
    // The error may come after valid objects. With the field of the wrong class, Thing1 stands in
    // the text before the bad Odd, and still the root must own no component and its Thing1 field
    // must be null.
    EXPECT_EQ(root.ComponentCount(), 0) << c.What;
    EXPECT_EQ(root.Thing1, nullptr) << c.What;
    EXPECT_EQ(root.GetMain(), nullptr) << c.What;
    // A flag left over from loading would make the root look as if it were still being read.
    EXPECT_TRUE(root.ComponentState().Empty()) << c.What;
  }
}

}  // namespace
