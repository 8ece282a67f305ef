// Every published integer property of every demo component at both ends of
// its range, through a description and through `set`: the window takes the
// value, survives input, resizes and paints, and its dump reads back. One
// past either end is refused with the reader's error.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/Exceptions.h"
#include "platform/core/PropertyPath.h"
#include "platform/graphics/text/SystemMetrics.h"
#include "platform/host/ScriptError.h"
#include "platform/host/ScriptPlayer.h"
#include "platform/stock/Label.h"
#include "platform/streaming/Writer.h"
#include "step/StepDemo.h"
#include "tests/support/DemoSession.h"

using namespace sc;

namespace {

// The limits are 64 bits wide so that Low - 1 and High + 1 do not overflow, even for a property
// spanning the full 32-bit range.
struct TIntegerProperty {
  std::string Component;  // as a script names it
  std::string Path;       // dotted below the component: Font.Height
  std::string Name;       // the last name, as errors quote it
  std::int64_t Low = 0, High = 0;
};

// Walks the published properties and descends into those that hold an object, lengthening the
// prefix on the way: Height inside Font is stored with the path Font.Height and the name Height.
// The component name stays the same at every depth, and a null object is skipped.
void Collect(TPersistent& Object, const std::string& Component, const std::string& Prefix,
             std::vector<TIntegerProperty>& Out) {
  for (const TPropInfo* p : Object.ClassInfo()->Properties()) {
    if (p->Kind == TPropKind::Class) {
      if (TPersistent* sub = p->Object(Object)) Collect(*sub, Component, Prefix + p->Name + ".", Out);
      continue;
    }
    // Ident properties are counted as integers too; those without a setter are left out, since
    // neither a script nor a description could assign them.
    if ((p->Kind != TPropKind::Integer && p->Kind != TPropKind::Ident) || !p->Set) continue;
    // A property that declares no range is taken to accept every 32-bit value.
    const auto [low, high] = p->Range.value_or(
        std::pair{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()});
    Out.push_back({Component, Prefix + p->Name, p->Name, low, high});
  }
}

// The demo's integer properties, component by component (the form first).
std::map<std::string, std::vector<TIntegerProperty>> DemoProperties(TStepDemo& Form) {
  // Indexing creates an entry even for a component with no integer properties, so the tests still
  // visit it.
  std::map<std::string, std::vector<TIntegerProperty>> all;
  Collect(Form, Form.GetName(), "", all[Form.GetName()]);
  for (int i = 0; i < Form.ComponentCount(); ++i) {
    TComponent& c = *Form.Components(i);
    Collect(c, c.GetName(), "", all[c.GetName()]);
  }
  return all;
}

// A blank line has no such position and comes out as -1, which both callers check for.
int Indent(const std::string& line) { return static_cast<int>(line.find_first_not_of(' ')); }

// The built-in description with the given values in place of its own.
std::string Rewrite(const std::map<std::string, std::vector<std::pair<std::string, std::int64_t>>>& Values) {
  // Copies the description line by line while a stack tracks which object is open. New values go
  // in right below their object's header, and the object's own lines for the same paths are
  // dropped.
  std::istringstream in{std::string(TStepDemo::BuiltInDescription())};
  std::ostringstream out;
  std::vector<std::string> objects;
  for (std::string line; std::getline(in, line);) {
    const int indent = Indent(line);
    // For a blank line the start is the line's length, which gives an empty text instead of an
    // out-of-range error.
    const std::string text = line.substr(indent < 0 ? line.size() : static_cast<std::size_t>(indent));
    if (text.rfind("object ", 0) == 0) {
      out << line << '\n';
      // The name lies between "object " and the colon: in "object Panel2: TPanel" the colon is at
      // 13, so 6 characters are taken from position 7.
      objects.push_back(text.substr(7, text.find(':') - 7));
      if (auto it = Values.find(objects.back()); it != Values.end())
        for (const auto& [path, value] : it->second)
          out << std::string(indent + 2, ' ') << path << " = " << value << '\n';
      continue;
    }
    if (text == "end") {
      if (!objects.empty()) objects.pop_back();
      out << line << '\n';
      continue;
    }
    // The match covers the whole path up to " = ", so a new Height does not remove a Font.Height
    // line. Leaving a matched line in would assign the property twice.
    bool replaced = false;
    if (!objects.empty() && text.find(" = ") != std::string::npos)
      if (auto it = Values.find(objects.back()); it != Values.end())
        for (const auto& [path, value] : it->second) replaced |= text.rfind(path + " = ", 0) == 0;
    if (!replaced) out << line << '\n';
  }
  return out.str();
}

// The headers that lead to a component in the built-in description.
std::vector<std::string> HeadersOf(const std::string& Component) {
  std::istringstream in{std::string(TStepDemo::BuiltInDescription())};
  std::vector<std::string> headers;
  for (std::string line; std::getline(in, line);) {
    const int indent = Indent(line);
    if (indent < 0) continue;
    const std::string text = line.substr(static_cast<std::size_t>(indent));
    if (text.rfind("object ", 0) == 0) {
      // Nesting is two spaces a level. A header indented by 4 keeps the first two entries and
      // becomes the third, which drops the headers of siblings already closed. The result runs
      // from the outermost object down to the component, and is empty if the name is not found.
      headers.resize(static_cast<std::size_t>(indent / 2));
      headers.push_back(line);
      if (text.substr(7, text.find(':') - 7) == Component) return headers;
    }
  }
  return {};
}

// Input, resizes and the paints that follow every line.
const char* const Workout =
    "move 5 5\nclick 100 100\nclick 400 300\ndblclick 200 150\ndown 50 200\nmove 600 400\nup 600 400\n"
    "wheel 300 300 -2\nkey tab\nkey space\nkey down\nresize 120 90\nclick 60 40\nresize 900 700\n"
    "click 700 500\nmove 0 0\nleave\n";

// Catches a failed read so that the caller can go on with its remaining cases.
void ExpectReadsBack(const std::string& Dump) {
  try {
    EXPECT_EQ(TDemoSession::ReadBack(Dump), Dump);
  } catch (const std::exception& e) {
    ADD_FAILURE() << "the dump does not read back: " << e.what();
  }
}

// Works on the session as it stands and leaves it changed, so a caller may exercise the same one
// again.
void Exercise(TDemoSession& Session) {
  std::ostringstream out;
  TScriptPlayer player(Session.App(), Session.Form(), out);
  EXPECT_NO_THROW(player.Play(Workout, "workout"));
  ExpectReadsBack(WriteComponent(Session.Form()));
}

// Compares whole paths, so Font.Height does not count as geometry, while anything below
// Constraints does.
bool IsGeometry(const std::string& Path) {
  return Path == "Left" || Path == "Top" || Path == "Width" || Path == "Height" || Path.rfind("Constraints.", 0) == 0;
}

// Builds the expected message from the last name, not the path. With limits -32768..32767 and the
// value 32768, Height gives "number out of range for 'Height': 32768 (-32768..32767)".
std::string OutOfRange(const TIntegerProperty& p, std::int64_t value) {
  return "number out of range for '" + p.Name + "': " + std::to_string(value) + " (" + std::to_string(p.Low) +
         ".." + std::to_string(p.High) + ")";
}

class PropertyRangeTest : public ::testing::Test {
protected:
  void SetUp() override {
    SetMiddleEastEnabled(false);
    RegisterDemoClasses();
    // A short-lived session used only to gather names and limits; the list holds plain strings and
    // numbers, so nothing in it refers to the form once that is gone.
    TDemoSession session;
    FProperties = DemoProperties(session.Form());
  }
  std::map<std::string, std::vector<TIntegerProperty>> FProperties;
};

TEST_F(PropertyRangeTest, EveryIntegerAtItsEndsThroughSet) {
  for (const auto& [component, properties] : FProperties) {
    SCOPED_TRACE(component);
    // A new session for each component keeps one component's extremes from affecting the next.
    TDemoSession session;
    std::ostringstream out;
    TScriptPlayer player(session.App(), session.Form(), out);
    for (const auto& p : properties)
      for (const std::int64_t past : {p.Low - 1, p.High + 1}) {
        SCOPED_TRACE(p.Path + " " + std::to_string(past));
        try {
          player.Play("set " + component + "." + p.Path + " " + std::to_string(past) + "\n", "past.script");
          ADD_FAILURE() << "accepted";
        } catch (const EScriptError& e) {
          // Looks for the message inside the error, which may carry more text around it.
          EXPECT_NE(std::string(e.what()).find(OutOfRange(p, past)), std::string::npos) << e.what();
        }
      }
    // Each on its own, the rest of the window as it was: painted where it is
    // seen, under the pointer, then put back.
    TComponent& c = SameText(component, session.Form().GetName()) ? session.Form()
                                                                    : *session.Form().FindComponent(component);
    for (const auto& p : properties) {
      // Resolves a dotted path to the object that holds the property, so the old value can be read
      // and later restored directly, without the script.
      const TPropertyPath found = FindPropertyPath(c, p.Path);
      ASSERT_TRUE(found.Prop) << p.Path;
      const TValue before = found.Prop->Get(*found.Object);
      for (const std::int64_t end : {p.High, p.Low}) {
        SCOPED_TRACE(p.Path + " " + std::to_string(end));
        // The centre of the control before the change, in the coordinates `move` takes: with a
        // parent origin of 20, Left 10 and Width 100, x is 80. A component that is no control, or
        // has no parent, gets no move.
        std::string hover;
        if (const auto* control = dynamic_cast<const TControl*>(&c); control && control->GetParent()) {
          const TPoint at = control->GetParent()->ClientOrigin();
          hover = "move " + std::to_string(at.x + control->GetLeft() + control->GetWidth() / 2) + " " +
                  std::to_string(at.y + control->GetTop() + control->GetHeight() / 2) + "\n";
        }
        EXPECT_NO_THROW(player.Play("set " + component + "." + p.Path + " " + std::to_string(end) + "\n" + hover,
                                    "end.script"));
        // Without this the other end, and every later property, would be tried on an already
        // altered window.
        found.Prop->Set(*found.Object, before);
      }
    }
    // All at once, then input, resizes and a dump that reads back.
    for (const bool high : {true, false}) {
      // Nothing is put back between the two rounds, so the low values are applied to the window
      // that the high ones and the workout left.
      SCOPED_TRACE(high ? "high" : "low");
      std::string script;
      for (const auto& p : properties)
        script += "set " + component + "." + p.Path + " " + std::to_string(high ? p.High : p.Low) + "\n";
      EXPECT_NO_THROW(player.Play(script, "ends.script"));
      Exercise(session);
    }
    // Covers every script this player ran for the component: none may have written any output.
    EXPECT_TRUE(out.str().empty()) << out.str();
  }
}

TEST_F(PropertyRangeTest, EveryIntegerAtItsEndsThroughADescription) {
  // Everything at one end; then everything but the geometry, so that the
  // controls stay where they are seen and paint.
  for (const bool geometry : {true, false}) {
    for (const bool high : {true, false}) {
      SCOPED_TRACE(std::string(high ? "high" : "low") + (geometry ? "" : " but the geometry"));
      std::map<std::string, std::vector<std::pair<std::string, std::int64_t>>> values;
      for (const auto& [component, properties] : FProperties)
        for (const auto& p : properties)
          if (geometry || !IsGeometry(p.Path)) values[component].emplace_back(p.Path, high ? p.High : p.Low);
      TStepDemo::SetDescription(Rewrite(values), "ends.form");
      try {
        TDemoSession session;
        // The description is static and outlives the session. It is needed only while the form is
        // built; the same call after the catch covers a constructor that throws.
        TStepDemo::SetDescription("", "");
        Exercise(session);
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
      TStepDemo::SetDescription("", "");
    }
  }
  for (const auto& [component, properties] : FProperties) {
    // The refused value is tried in a minimal description holding only the headers down to the
    // component, the one property line and the closing ends.
    const std::vector<std::string> headers = HeadersOf(component);
    ASSERT_FALSE(headers.empty()) << component;
    for (const auto& p : properties)
      for (const std::int64_t past : {p.Low - 1, p.High + 1}) {
        SCOPED_TRACE(component + "." + p.Path + " " + std::to_string(past));
        std::string text;
        for (const std::string& h : headers) text += h + "\n";
        // With two headers the property is indented by 4 and the ends by 2 and 0. Testing the
        // index before decrementing it lets the unsigned loop reach 0 and stop.
        text += std::string(headers.size() * 2, ' ') + p.Path + " = " + std::to_string(past) + "\n";
        for (std::size_t i = headers.size(); i-- > 0;) text += std::string(i * 2, ' ') + "end\n";
        TStepDemo::SetDescription(text, "past.form");
        // Declared outside the try so that it outlives the handler; each value gets an application
        // of its own.
        TApplication app;
        try {
          app.CreateForm(StepDemo);
          ADD_FAILURE() << "accepted";
        } catch (const Exception& e) {
          // The form is built here without a script player, so the wider Exception is caught, not
          // EScriptError.
          EXPECT_NE(std::string(e.what()).find(OutOfRange(p, past)), std::string::npos) << e.what();
        }
        // Clears the global form pointer before this iteration's application goes away, so the
        // next one does not start with a stale form.
        StepDemo = nullptr;
      }
  }
  TStepDemo::SetDescription("", "");
}

// Text that sizes a control (an auto-sized label) or a layout that moves one
// (anchors in a parent made huge) keeps it within the range a description holds.
TEST(PropertyRange, SizesFromTextAndLayoutStayWithinTheRange) {
  SetMiddleEastEnabled(false);
  RegisterDemoClasses();
  TDemoSession session;
  std::ostringstream out;
  TScriptPlayer player(session.App(), session.Form(), out);
  // 3000 wide letters in a very large font ask for far more than 32767 pixels. Panel2 is released
  // from its alignment so that its width can swing from one limit to the other and drag its
  // anchored children along.
  player.Play("set Label2.Font.Height -1024\nset Label2.Caption '" + std::string(3000, 'W') +
                  "'\nset Panel2.Align alNone\nset Panel2.Width -32768\nset Panel2.Width 32767\n",
              "long.script");
  // The exact limit shows that the width was cut to it and did not merely happen to fit.
  EXPECT_EQ(session.Form().Label2->GetWidth(), 32767);
  for (int i = 0; i < session.Form().ComponentCount(); ++i)
    if (const auto* c = dynamic_cast<const TControl*>(session.Form().Components(i))) {
      SCOPED_TRACE(c->GetName());
      for (const int v : {c->GetLeft(), c->GetTop(), c->GetWidth(), c->GetHeight()}) {
        EXPECT_GE(v, -32768);
        EXPECT_LE(v, 32767);
      }
    }
  // Sizes that arose from text or layout must also survive a dump and a read, like those set
  // directly.
  const std::string dump = WriteComponent(session.Form());
  EXPECT_EQ(TDemoSession::ReadBack(dump), dump);
}

}  // namespace
