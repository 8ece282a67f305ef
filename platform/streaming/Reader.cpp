/*
 * Turns a parsed form description into components owned by a root, or sets one property from text.
 * TFormReader walks the tree, creating each component and setting its name, parent, properties and
 * children in that order. References to components and the needs of handlers are queued during the
 * walk and settled after it, since a description may name a component before defining it. The
 * root's fields are filled next, and the Loaded calls come last. If reading the tree throws, the
 * components it created are freed and the exception goes on to the caller.
 */
#include "platform/streaming/Reader.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/DidYouMean.h"
#include "platform/core/Component.h"
#include "platform/core/PropertyPath.h"
#include "platform/streaming/ReadError.h"
#include "platform/streaming/internal/Parser.h"

namespace sc {

namespace {

// A component reference waiting for the end of the walk. It keeps the position of its value, so
// that an unknown name is still reported where it was written.
struct TFixup {
  TPersistent* Target;
  const TPropInfo* Prop;
  std::string Name;
  int Line;
  int Column;
};

// The views point into the names held by Info, so they are good only as long as it is.
std::vector<std::string_view> HandlerNames(const TClassInfo* Info) {
  std::vector<std::string_view> names;
  if (Info)
    for (const TMethodInfo& m : Info->Methods) names.push_back(m.Name);
  return names;
}

// A handler whose needs are checked after the walk, when a missing component is known to be
// missing.
struct TBinding {
  const TMethodInfo* Method;
  int Line;
  int Column;
};

// Node points into the tree given to Read, which must stay alive during the read; it supplies the
// position for field errors.
struct TCreated {
  TComponent* Component;
  const TObjectNode* Node;
  int Index;  // where it was in the root's list: a quick first guess when looking for it
};

class TFormReader {
public:
  TFormReader(TComponent& root, std::string_view fileName) : FRoot(root), FFileName(fileName) {}

  void Read(const TObjectNode& tree);
  // `deferComponents`: a whole tree is being read, so names resolve at its end.
  void SetProperty(TPersistent& target, const std::string& path, const TValue& value, int line, int column,
                   int valueLine, int valueColumn, bool deferComponents);

private:
  [[noreturn]] void Fail(const std::string& message, int line, int column) const {
    throw EReadError(message, line, column, FFileName);
  }
  // Platform exceptions thrown by what runs here become errors at this position.
  template <class F>
  void At(int line, int column, const std::string& prefix, F&& f) const {
    try {
      f();
    } catch (const EReadError&) {
      // This error already has a more exact position. It has to be caught ahead of Exception, or
      // it would be wrapped again with a second position in its text.
      throw;
    } catch (const Exception& e) {
      Fail(prefix + e.what(), line, column);
    }
  }

  void ReadBody(const TObjectNode& node, TComponent& component, int depth);
  void ReadObject(const TObjectNode& node, TComponent& parent, int depth);
  void SetComponentRef(TPersistent& target, const TPropInfo& prop, const std::string& name, int line,
                       int column);
  void AssignFields(const TObjectNode& tree);
  // A handler bound to a root that lacks what it works on would fail later,
  // inside an event; the description is the place to say so.
  void CheckNeeds(const TMethodInfo& method, int line, int column) const;
  bool StillOwned(const TCreated& created) const;
  void Undo();

  TComponent& FRoot;
  std::string FFileName;
  // True once the root's BeginLoading has returned; tells Undo whether there are loading states to
  // clear.
  bool FLoading = false;
  std::vector<TCreated> FCreated;
  std::vector<TFixup> FFixups;
  std::vector<TBinding> FBindings;
};

// The class is checked before the root is changed in any way. The later steps depend on their
// order: references, fields and needs can only be settled when every component exists and has its
// name, and Loaded must find them settled.
void TFormReader::Read(const TObjectNode& tree) {
  try {
    const TClassInfo* info = FRoot.ClassInfo();
    if (!info || !SameText(tree.ClassName, info->Name()))
      Fail("expected class " + FRoot.ClassName() + " but found " + tree.ClassName, tree.ClassLine,
           tree.ClassColumn);
    At(tree.NameLine, tree.NameColumn, "", [&] { FRoot.SetName(tree.Name); });
    FRoot.BeginLoading();
    FLoading = true;
    ReadBody(tree, FRoot, 1);
    for (const TFixup& f : FFixups) SetComponentRef(*f.Target, *f.Prop, f.Name, f.Line, f.Column);
    AssignFields(tree);
    for (const TBinding& b : FBindings) CheckNeeds(*b.Method, b.Line, b.Column);
    FRoot.SetComponentState(csReading, false);
    FRoot.Loaded();
    // A Loaded handler may free other components, so each one is looked up again before its
    // pointer is used.
    for (const TCreated& c : FCreated)
      if (StillOwned(c)) c.Component->Loaded();
  } catch (...) {
    Undo();
    throw;
  }
}

void TFormReader::ReadBody(const TObjectNode& node, TComponent& component, int depth) {
  for (const TPropertyNode& p : node.Properties)
    SetProperty(component, p.Path, p.Value, p.Line, p.Column, p.ValueLine, p.ValueColumn, true);
  for (const TObjectNode& child : node.Children) ReadObject(child, component, depth + 1);
}

void TFormReader::ReadObject(const TObjectNode& node, TComponent& parent, int depth) {
  // Trees built in code are not capped by the parser.
  if (depth > TParser::MaxDepth) Fail("objects nested too deeply", node.Line, node.Column);
  const TClassInfo* info = FindClass(node.ClassName);
  if (!info)
    Fail("unknown class '" + node.ClassName + "'" + DidYouMean(node.ClassName, RegisteredClassNames()),
         node.ClassLine, node.ClassColumn);
  if (!info->CanCreate()) Fail("class '" + node.ClassName + "' cannot be created", node.ClassLine, node.ClassColumn);
  TComponent* component = nullptr;
  // The root becomes the owner whatever the visual parent is. That is why name lookup, StillOwned
  // and Undo can all work from the root's component list alone.
  At(node.ClassLine, node.ClassColumn, "", [&] { component = info->Create(&FRoot); });
  if (!component) Fail("class '" + node.ClassName + "' cannot be created", node.ClassLine, node.ClassColumn);
  // Recorded before the steps below, so that Undo finds the component if one of them throws. A new
  // component is expected at the end of the root's list.
  FCreated.push_back({component, &node, FRoot.ComponentCount() - 1});
  component->BeginLoading();
  At(node.NameLine, node.NameColumn, "", [&] { component->SetName(node.Name); });
  At(node.Line, node.Column, "", [&] { component->SetParentComponent(&parent); });
  ReadBody(node, *component, depth);
  // Only csReading ends here. Loaded waits for Read, after the references are resolved.
  component->SetComponentState(csReading, false);
}

// Finds the property by its dotted path and then goes by its kind. Component references and events
// are finished inside the switch; the other kinds that pass it meet at the common Set call at the
// end.
void TFormReader::SetProperty(TPersistent& target, const std::string& path, const TValue& value, int line,
                              int column, int valueLine, int valueColumn, bool deferComponents) {
  const TPropertyPath found = FindPropertyPath(target, path);
  // The offset points inside the path: a path at column 3 with an error offset of 5 is reported at
  // column 8.
  if (!found.Prop) Fail(found.Error, line, column + static_cast<int>(found.ErrorOffset));
  TPersistent* object = found.Object;
  const TPropInfo* prop = found.Prop;

  const std::string wrong = "wrong value for '" + prop->Name + "': ";
  switch (prop->Kind) {
    case TPropKind::Class:
      // An object property has no value of its own; its members are set through dotted paths such
      // as Font.Style.
      Fail(wrong + "expected its properties one by one (" + prop->Name + ".Name = ...)", valueLine, valueColumn);
    case TPropKind::Component:
      if (value.Kind != TValue::TKind::Ident) Fail(wrong + "expected a component name", valueLine, valueColumn);
      if (deferComponents)
        FFixups.push_back({object, prop, value.Text, valueLine, valueColumn});
      else
        SetComponentRef(*object, *prop, value.Text, valueLine, valueColumn);
      return;
    case TPropKind::Event: {
      if (value.Kind != TValue::TKind::Ident) Fail(wrong + "expected a handler name", valueLine, valueColumn);
      // Handlers are looked up in the root's class, not the target's, and are called on the root.
      const TClassInfo* rootInfo = FRoot.ClassInfo();
      const TMethodInfo* method = rootInfo ? rootInfo->FindMethod(value.Text) : nullptr;
      // Stays empty for nil, so SetEvent then receives an empty handler.
      TNotifyEvent handler;
      // The closure keeps plain pointers to the root and to the method's entry, so both must
      // outlive any event that holds it.
      if (method)
        handler = TNotifyEvent(
            [root = &FRoot, method, event = prop->Name](TObject* sender) {
              try {
                method->Call(*root, sender);
              } catch (const Exception& e) {
                // The user sees which binding failed, not only why.
                const auto* component = dynamic_cast<const TComponent*>(sender);
                // The sender may be null, unnamed or not a component; the message then falls back
                // to its class name or to "nothing".
                const std::string name = component && !component->GetName().empty()
                                             ? component->GetName()
                                             : (sender ? sender->ClassName() : std::string("nothing"));
                throw Exception(method->Name + ", the " + event + " handler of " + name + ": " + e.what());
              }
            },
            method->Name);
      else if (!SameText(value.Text, "nil"))
        Fail("unknown handler '" + value.Text + "'" + DidYouMean(value.Text, HandlerNames(rootInfo)), valueLine,
             valueColumn);
      if (method && !method->Needs.empty()) {
        if (deferComponents)
          FBindings.push_back({method, valueLine, valueColumn});
        else
          CheckNeeds(*method, valueLine, valueColumn);
      }
      At(valueLine, valueColumn, wrong, [&] { prop->SetEvent(*object, std::move(handler)); });
      return;
    }
    case TPropKind::Integer:
    case TPropKind::Ident: {
      // A value that is not a number goes on to Set, which decides whether to accept it.
      if (value.Kind != TValue::TKind::Integer) break;
      // Without a range of its own, a property takes what fits in 32 bits: 2147483647 passes and
      // 2147483648 is refused.
      const auto [low, high] = prop->Range.value_or(
          std::pair{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()});
      if (value.Int < low || value.Int > high)
        Fail("number out of range for '" + prop->Name + "': " + std::to_string(value.Int) + " (" +
                 std::to_string(low) + ".." + std::to_string(high) + ")",
             valueLine, valueColumn);
      break;
    }
    default:
      break;
  }
  // Reported at the property's name, since no other value would help.
  if (!prop->Set) Fail("property '" + prop->Name + "' is read-only", line, column);
  At(valueLine, valueColumn, wrong, [&] { prop->Set(*object, value); });
}

void TFormReader::SetComponentRef(TPersistent& target, const TPropInfo& prop, const std::string& name, int line,
                                  int column) {
  TComponent* component = FRoot.FindComponent(name);
  // The root can be referred to by its own name, but a component found under that name comes
  // first. The test for an empty name keeps it from matching an unnamed root.
  if (!component && !name.empty() && SameText(FRoot.GetName(), name)) component = &FRoot;
  // For nil the pointer stays null and is passed on to SetComponent. A component that is really
  // called nil would have been found above.
  if (!component && !SameText(name, "nil")) Fail("unknown component '" + name + "'", line, column);
  bool fits = false;
  At(line, column, "wrong value for '" + prop.Name + "': ", [&] { fits = prop.SetComponent(target, component); });
  if (!fits) Fail("component '" + name + "' has the wrong class for '" + prop.Name + "'", line, column);
}

// Goes through all components the root owns, including any that were there before this read. Those
// have no node in the tree, so an error about one is placed at the root's own `object` keyword.
void TFormReader::AssignFields(const TObjectNode& tree) {
  const TClassInfo* info = FRoot.ClassInfo();
  if (!info || info->Fields.empty()) return;
  for (int i = 0; i < FRoot.ComponentCount(); ++i) {
    TComponent* component = FRoot.Components(i);
    if (component->GetName().empty()) continue;
    const TFieldInfo* field = info->FindField(component->GetName());
    if (!field) continue;
    int line = tree.Line, column = tree.Column;
    for (const TCreated& c : FCreated)
      if (c.Component == component) line = c.Node->NameLine, column = c.Node->NameColumn;
    bool fits = false;
    At(line, column, "", [&] { fits = field->Assign(FRoot, component); });
    if (!fits) Fail("field '" + field->Name + "' has the wrong class", line, column);
  }
}

void TFormReader::CheckNeeds(const TMethodInfo& method, int line, int column) const {
  std::string missing;
  // Gathers every missing name first, so that one error lists them all.
  for (const std::string& name : method.Needs)
    if (!FRoot.FindComponent(name)) missing += (missing.empty() ? "" : ", ") + name;
  if (!missing.empty())
    Fail("handler '" + method.Name + "' needs components the description lacks: " + missing, line, column);
}

// Compares addresses and never looks through created.Component, which may already be freed. If a
// component was recorded at index 4 and the one at index 2 has gone, it now sits at 3; the guess
// misses and the search finds it.
bool TFormReader::StillOwned(const TCreated& created) const {
  int count = FRoot.ComponentCount();
  if (created.Index < count && FRoot.Components(created.Index) == created.Component) return true;
  for (int i = count - 1; i >= 0; --i)
    if (FRoot.Components(i) == created.Component) return true;
  return false;
}

// Works backwards through the creation order, so children go before their parents. Freeing one
// component may free others, hence the ownership test each time. The name and properties already
// set on the root are not put back.
void TFormReader::Undo() {
  const TClassInfo* info = FRoot.ClassInfo();
  for (auto it = FCreated.rbegin(); it != FCreated.rend(); ++it) {
    if (!StillOwned(*it)) continue;
    TComponent* component = it->Component;
    try {
      // The form must not keep a field pointing at what is freed here.
      if (const TFieldInfo* field = info ? info->FindField(component->GetName()) : nullptr)
        if (!component->GetName().empty()) field->Assign(FRoot, nullptr);
      TComponent::Free(component);
    } catch (...) {
      // The original error is the one to report.
    }
  }
  FCreated.clear();
  if (FLoading) {
    FRoot.SetComponentState(csLoading, false);
    FRoot.SetComponentState(csReading, false);
  }
}

}  // namespace

void ReadComponent(const TObjectNode& tree, TComponent& root, std::string_view fileName) {
  TFormReader(root, fileName).Read(tree);
}

void ReadForm(std::string_view text, std::string_view fileName, TComponent& root) {
  // The whole text is parsed before the root is touched, so a syntax error leaves the root as it
  // was.
  TObjectNode tree = TParser(text, std::string(fileName)).ParseForm();
  ReadComponent(tree, root, fileName);
}

void SetPropertyByText(TComponent& root, TComponent& target, std::string_view path, std::string_view valueText) {
  TPropertyNode node = TParser(valueText).ParseValueText();
  // The path is not part of valueText, so errors in it are counted from column 1 of the path
  // itself. With false, references and needs are settled at once instead of being queued.
  TFormReader(root, {}).SetProperty(target, std::string(path), node.Value, 1, 1, node.ValueLine, node.ValueColumn,
                                    false);
}

}  // namespace sc
