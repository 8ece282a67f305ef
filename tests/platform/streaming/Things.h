/*
 * Declares a small tree of components with enough state to exercise reading and writing a form.
 * TThingBase keeps the parent and child links; TThing, TGadget and TThingRoot inherit them and
 * differ in what they publish. The virtual ClassInfo leads from an object to the description of
 * its actual class, and from there to its getters and setters. References between things are plain
 * pointers that own nothing, while a TThing owns its font, which reports changes back to it.
 */
#pragma once
// Test-only components that publish one property of every kind.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"

using namespace sc;

namespace things {

// The name lists in Things.cpp repeat these enumerators in the same order.
enum TShape { shCircle, shSquare, shTriangle };
enum TMark { mkOne, mkTwo, mkThree };
using TMarks = TSet<TMark>;

// What the setters and Loaded saw, in order, across all things.
std::vector<std::string>& Log();
std::string StateText(const TComponent& c);  // "LR" for csLoading + csReading

class TThing;

class TThingFont : public TPersistent {
public:
  // The owner must not be null, since each setter calls it. It holds the font by unique_ptr and so
  // outlives it.
  explicit TThingFont(TThing* owner) : FOwner(owner) {}
  int GetSize() const { return FSize; }
  void SetSize(int v);
  TMarks GetStyle() const { return FStyle; }
  void SetStyle(TMarks v);
  std::string GetName() const { return FName; }
  void SetName(const std::string& v);
  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

private:
  void Changed();
  TThing* FOwner;
  int FSize = 8;
  TMarks FStyle;
  std::string FName = "Sans";
};

// Keeps the description's nesting: a parent and its children in order.
class TThingBase : public TComponent {
public:
  using TComponent::TComponent;
  ~TThingBase() override;
  TComponent* GetParentComponent() const override { return FParent; }
  // Keeps FParent and the parent's FChildren in step; no other method adds a child.
  void SetParentComponent(TComponent* Value) override;
  bool HasParent() const override { return FParent != nullptr; }
  // Returns a copy, so a caller can re-parent children while walking the result. Root makes no
  // difference here.
  std::vector<TComponent*> GetChildren(TComponent* Root) const override { return FChildren; }
  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

private:
  // The two ends of one link, neither owning: an object is in its parent's FChildren exactly while
  // FParent points to that parent.
  TThingBase* FParent = nullptr;
  std::vector<TComponent*> FChildren;
};

class TThing : public TThingBase {
public:
  // Hands out this before the members declared after FFont are initialised. That works because the
  // font's constructor only stores the pointer; calling Changed there would write FParentFont too
  // early.
  explicit TThing(TComponent* AOwner) : TThingBase(AOwner), FFont(std::make_unique<TThingFont>(this)) {}

  int GetCount() const { return FCount; }
  void SetCount(int v);
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool v) { FVisible = v; }
  // Changing the shape starts the count again: a later Count wins.
  TShape GetShape() const { return FShape; }
  void SetShape(TShape v);
  TMarks GetMarks() const { return FMarks; }
  void SetMarks(TMarks v) { FMarks = v; }
  int GetColor() const { return FColor; }
  void SetColor(int v) { FColor = v; }
  std::string GetCaption() const { return FCaption; }
  void SetCaption(const std::string& v) { FCaption = v; }
  const std::vector<std::string>& GetLines() const { return FLines; }
  void SetLines(const std::vector<std::string>& v) { FLines = v; }
  TThingFont* GetFont() const { return FFont.get(); }
  bool GetParentFont() const { return FParentFont; }
  void SetParentFont(bool v) { FParentFont = v; }
  TThing* GetBuddy() const { return FBuddy; }
  void SetBuddy(TThing* v);
  const TNotifyEvent& GetOnClick() const { return FOnClick; }
  void SetOnClick(TNotifyEvent v) { FOnClick = std::move(v); }

  void Loaded() override;
  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // These initial values match the defaults given in StaticClassInfo, so a fresh thing has nothing
  // to write for those properties.
  int FCount = 0;
  bool FVisible = true;
  TShape FShape = shCircle;
  TMarks FMarks;
  // As a signed int this is -2147483633, the value that the colour table names clBtnFace.
  int FColor = static_cast<int>(0x8000000Fu);
  std::string FCaption;
  std::vector<std::string> FLines;
  std::unique_ptr<TThingFont> FFont;
  bool FParentFont = true;
  // Not owned; Notification resets it when the buddy is removed.
  TThing* FBuddy = nullptr;
  TNotifyEvent FOnClick;
};

// Another creatable class, for references and fields of the wrong class.
class TGadget : public TThingBase {
public:
  using TThingBase::TThingBase;
  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }
};

// The form: handlers and fields bound by name, and a reference of its own.
class TThingRoot : public TThingBase {
public:
  using TThingBase::TThingBase;
  std::string GetCaption() const { return FCaption; }
  void SetCaption(const std::string& v) { FCaption = v; }
  TThing* GetMain() const { return FMain; }
  void SetMain(TThing* v) { FMain = v; }
  void Loaded() override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

  // Filled in by name through the Fields entries of the class description, which accept nothing
  // but a TThing or null.
  TThing* Thing1 = nullptr;  // fields
  TThing* Odd = nullptr;
  // One entry for each handler call: the handler's name, a space and the sender's name.
  std::vector<std::string> Clicks;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  std::string FCaption;
  TThing* FMain = nullptr;
};

// Registers TThing, TGadget and the uncreatable TThingBase once.
void RegisterThings();

}  // namespace things
