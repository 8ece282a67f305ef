/*
 * Combines a text field, an arrow button and a drop-down list that is created on first use. The
 * control's text is the single source of truth: the item index is looked up from it, and FCaret is
 * a byte offset into it. Choices by the user go through ChooseItem and typed edits through
 * EditText, which update the text before they raise OnChange; SetItemIndex raises nothing itself.
 * DropDown and CloseUp add the list to the form and take it out again, and move the mouse capture
 * along with it.
 */
#include "platform/stock/ComboBox.h"

#include <algorithm>
#include <cctype>

#include "platform/controls/ArrowButton.h"
#include "platform/controls/Form.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Utf8.h"
#include "platform/stock/internal/ComboDropDown.h"
#include "platform/windowing/FormEngine.h"

namespace sc {

const TEnumInfo ComboBoxStyleInfo{"TComboBoxStyle", {"csDropDown", "csSimple", "csDropDownList"}};

namespace {
constexpr int VK_F4 = 0x73;
constexpr int ButtonWidth = 16;
constexpr int EdgeWidth = 2;

// Steps back over UTF-8 continuation bytes to the start of a character. In "a" followed by a
// two-byte character, position 3 goes to 2, a continuation byte, and on to 1.
int PreviousChar(const std::string& s, int pos) {
  if (pos <= 0) return 0;
  --pos;
  while (pos > 0 && IsUtf8Continuation(s[static_cast<std::size_t>(pos)])) --pos;
  return pos;
}

// The counterpart of PreviousChar: in the same three-byte text, position 1 passes the continuation
// byte at 2 and ends at 3. At the end of the text it returns the size.
int NextChar(const std::string& s, int pos) {
  int size = static_cast<int>(s.size());
  if (pos >= size) return size;
  ++pos;
  while (pos < size && IsUtf8Continuation(s[static_cast<std::size_t>(pos)])) ++pos;
  return pos;
}
}  // namespace

TComboBox::TComboBox(TComponent* AOwner) : TCustomControl(AOwner), FItems(std::make_unique<TStrings>()) {
  FWidth = 145;
  FHeight = 21;
  SetControlStyle({csCaptureMouse, csDoubleClicks, csOpaque});
  // Color, ParentColor and TabStop are also given as defaults in StaticClassInfo; the two places
  // must agree.
  SetColor(clWindow);
  SetParentColor(false);
  SetTabStop(true);
}

// An open list is taken off the form, and its capture released, before it is destroyed.
TComboBox::~TComboBox() {
  CloseUp();
  FDropDown.reset();
}

// The list closes before the style changes, since csSimple has neither a button nor a list.
void TComboBox::SetStyle(TComboBoxStyle Value) {
  if (Value == FStyle) return;
  CloseUp();
  FStyle = Value;
  Invalidate();
}

// Copies the strings into the box's own list; null is ignored, and the caller keeps Value.
void TComboBox::SetItems(TStrings* Value) {
  if (Value) FItems->Assign(*Value);
}

// A count below 1 is ignored. DropDown relies on that: its std::clamp needs an upper bound of at
// least 1.
void TComboBox::SetDropDownCount(int Value) {
  if (Value >= 1) FDropDownCount = Value;
}

void TComboBox::SetItemHeight(int Value) {
  if (Value >= 1) FItemHeight = Value;
}

// No index is stored, so typing the text of an item selects it too, and items with equal text
// cannot be told apart.
int TComboBox::GetItemIndex() const { return FItems->IndexOf(GetText()); }

// An index of -1 clears the text and anything lower is an error. The caret goes to the end of the
// new text, and an existing list follows with its hot row, even while it is closed.
void TComboBox::SetItemIndex(int Value) {
  if (Value < -1) ListIndexError(Value);
  SetText(Value < 0 ? std::string() : (*FItems)[Value]);
  FCaret = static_cast<int>(GetText().size());
  if (FDropDown) FDropDown->SetHotIndex(Value);
}

// The list object outlives its closing; having a parent is what makes it open.
bool TComboBox::GetDroppedDown() const { return FDropDown && FDropDown->GetParent(); }

void TComboBox::SetDroppedDown(bool Value) {
  if (Value)
    DropDown();
  else
    CloseUp();
}

// Value counts bytes, not characters, and is clamped to the text. KeyDown passes it character
// starts from PreviousChar and NextChar.
void TComboBox::SetSelStart(int Value) {
  FCaret = std::clamp(Value, 0, static_cast<int>(GetText().size()));
  Invalidate();
}

TRect TComboBox::ButtonRect() const {
  if (FStyle == csSimple) return {};
  TRect r = GetClientRect();
  InflateRect(r, -EdgeWidth, -EdgeWidth);
  // In a client area 145 wide the inset leaves 2 to 143, and the button takes 127 to 143. The max
  // keeps it inside the edge of a box narrower than the button.
  r.Left = std::max(r.Left, r.Right - ButtonWidth);
  return r;
}

TRect TComboBox::EditRect() const {
  TRect r = GetClientRect();
  InflateRect(r, -EdgeWidth, -EdgeWidth);
  // ButtonRect is empty for csSimple, so its Left must not be used there. At a client width of 145
  // the text gets 3 to 126 with a button and 3 to 142 without.
  if (FStyle != csSimple) r.Right = ButtonRect().Left;
  InflateRect(r, -1, 0);
  return r;
}

void TComboBox::DropDown() {
  if (GetDroppedDown() || FStyle == csSimple) return;
  TCustomForm* form = GetParentForm();
  if (!form) return;
  if (!FDropDown) FDropDown = std::make_unique<TComboDropDown>(*this);
  // An empty list still shows one row. With 20 items, a drop-down count of 8 and rows of 16, the
  // list is 8 * 16 + 2 = 130 pixels high.
  int rows = std::clamp(FItems->Count(), 1, FDropDownCount);
  TPoint origin = ClientOrigin();
  FDropDown->SetFont(GetFont());
  FDropDown->SetBounds(origin.x, origin.y + GetHeight(), GetWidth(), rows * FItemHeight + 2);
  FDropDown->SetHotIndex(GetItemIndex());
  // Setting the parent opens the list, so its font, bounds and hot row are set before this.
  FDropDown->SetParent(form);
  // A press on the button captures the mouse until its release hands the
  // capture to the list; opened by keyboard, the list takes it at once.
  TFormEngine& engine = form->Engine();
  if (engine.CaptureControl() != this) engine.SetCaptureControl(FDropDown.get());
  Invalidate();
}

// Does nothing when the list is closed, so callers need not check. The capture is cleared only if
// the list holds it; another control's capture is left alone.
void TComboBox::CloseUp() {
  if (!GetDroppedDown()) return;
  if (TFormEngine* engine = Engine(); engine && engine->CaptureControl() == FDropDown.get())
    engine->SetCaptureControl(nullptr);
  FDropDown->SetParent(nullptr);
  // The list can close while the button is still held, and the button must not stay drawn as
  // pressed.
  FButtonDown = false;
  Invalidate();
}

// The path for a choice by the user: the text is set first, so the OnChange and click handlers
// already see the new item. An index outside the list is ignored.
void TComboBox::ChooseItem(int Index) {
  if (Index < 0 || Index >= FItems->Count()) return;
  SetItemIndex(Index);
  Change();
  Click();
}

// Caret must already lie within Text, as it is not clamped here. OnChange comes last, when text
// and caret match.
void TComboBox::EditText(const std::string& Text, int Caret) {
  SetText(Text);
  FCaret = Caret;
  Invalidate();
  Change();
}

void TComboBox::Change() {
  if (FOnChange) FOnChange(this);
}

int TComboBox::CaretAt(int X) {
  TCanvas measure;
  measure.Font.Assign(*GetFont());
  const std::string& text = GetText();
  int size = static_cast<int>(text.size());
  int offset = X - EditRect().Left;
  int best = 0, bestDistance = std::abs(offset);
  // Measures the text up to each character boundary and keeps the nearest. With boundaries at 8
  // and 16 and a press at 11, the distances are 11, 3 and 5, so the caret lands after the first
  // character. A tie keeps the earlier boundary; pos 0 ends the loop, at once for empty text.
  for (int pos = NextChar(text, 0); pos > 0; pos = pos < size ? NextChar(text, pos) : 0) {
    int width = measure.TextWidth(std::string_view(text).substr(0, static_cast<std::size_t>(pos)));
    if (std::abs(width - offset) < bestDistance) {
      best = pos;
      bestDistance = std::abs(width - offset);
    }
  }
  return best;
}

void TComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  // The button's rectangle is empty for csSimple, so there a press only places the caret.
  bool onButton = ButtonRect().Contains({X, Y});
  if (onButton || FStyle == csDropDownList) {
    FButtonDown = onButton;
    DropDown();
    Invalidate();
  } else if (Editable()) {
    FCaret = CaretAt(X);
    Invalidate();
  }
}

void TComboBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  if (FButtonDown) {
    FButtonDown = false;
    Invalidate();
  }
  if (TFormEngine* engine = Engine(); GetDroppedDown() && engine && engine->CaptureControl() != FDropDown.get())
    engine->SetCaptureControl(FDropDown.get());
}

void TComboBox::KeyDown(int& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  const std::string& text = GetText();
  int size = static_cast<int>(text.size());
  bool alt = Shift.Contains(ssAlt);
  // Tested before the plain arrow keys, so that Alt with Up or Down opens or closes the list
  // without changing the item.
  if (Key == VK_F4 || (alt && (Key == VK_DOWN || Key == VK_UP))) {
    SetDroppedDown(!GetDroppedDown());
    return;
  }
  switch (Key) {
    case VK_ESCAPE:
      CloseUp();
      return;
    case VK_RETURN:
      if (GetDroppedDown()) {
        // The hot row is read before the list closes, and chosen after, so handlers run with the
        // list already gone. Return on the current item raises no OnChange.
        int hot = FDropDown->GetHotIndex();
        CloseUp();
        if (hot >= 0 && hot != GetItemIndex()) ChooseItem(hot);
      }
      return;
    case VK_UP:
    case VK_DOWN: {
      int count = FItems->Count();
      if (count == 0) return;
      int current = GetItemIndex();
      // With no current item, both Up and Down go to item 0. At the ends the clamp holds: of 3
      // items, Down on item 2 gives 2 again, and no event is raised.
      int next = current < 0 ? 0 : std::clamp(current + (Key == VK_DOWN ? 1 : -1), 0, count - 1);
      if (next != current) ChooseItem(next);
      return;
    }
    default:
      break;
  }
  // Without an editable field, Home and End pick the first and last item; below this point the
  // keys edit text or move the caret.
  if (!Editable()) {
    int count = FItems->Count();
    if (count > 0 && (Key == VK_HOME || Key == VK_END)) {
      int next = Key == VK_HOME ? 0 : count - 1;
      if (next != GetItemIndex()) ChooseItem(next);
    }
    return;
  }
  switch (Key) {
    case VK_LEFT: SetSelStart(PreviousChar(text, FCaret)); break;
    case VK_RIGHT: SetSelStart(NextChar(text, FCaret)); break;
    case VK_HOME: SetSelStart(0); break;
    case VK_END: SetSelStart(size); break;
    case VK_BACK:
      if (FCaret > 0) {
        // Removes a whole character: with a two-byte character before a caret at 3, from is 1 and
        // both bytes go.
        int from = PreviousChar(text, FCaret);
        EditText(text.substr(0, static_cast<std::size_t>(from)) + text.substr(static_cast<std::size_t>(FCaret)), from);
      }
      break;
    case VK_DELETE:
      if (FCaret < size) {
        int to = NextChar(text, FCaret);
        EditText(text.substr(0, static_cast<std::size_t>(FCaret)) + text.substr(static_cast<std::size_t>(to)), FCaret);
      }
      break;
    default:
      break;
  }
}

void TComboBox::KeyPress(char& Key) {
  TCustomControl::KeyPress(Key);
  // Unsigned, because the bytes of a multi-byte UTF-8 character would be negative in a signed char
  // and be dropped here with the control codes. Backspace and Delete are handled in KeyDown.
  auto code = static_cast<unsigned char>(Key);
  if (code < 32 || code == 127) return;
  if (Editable()) {
    std::string text = GetText();
    // One byte per call: the caret moves on by one, so the next byte of the same character lands
    // right behind it.
    text.insert(static_cast<std::size_t>(FCaret), 1, Key);
    EditText(text, FCaret + 1);
    return;
  }
  // A letter chooses the next item that starts with it, wrapping around.
  int count = FItems->Count();
  int start = GetItemIndex();
  for (int step = 1; step <= count; ++step) {
    // Adding count keeps the sum from going negative. Of 5 items, a start of -1 visits 0 to 4, and
    // a start of 4 begins at 0 and comes back to 4 last. An empty list never reaches the modulo.
    int i = (start + step + count) % count;
    const std::string& item = (*FItems)[i];
    if (!item.empty() && std::tolower(static_cast<unsigned char>(item[0])) == std::tolower(code)) {
      if (i != start) ChooseItem(i);
      return;
    }
  }
}

// KeyDown uses these keys to step through the items and to move the caret.
bool TComboBox::WantsKey(int Key) const {
  return Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN;
}

void TComboBox::DoEnter() {
  FCaret = static_cast<int>(GetText().size());
  Invalidate();
  TCustomControl::DoEnter();
}

void TComboBox::DoExit() {
  // A list left open would stay on the form and could keep the mouse capture after the focus has
  // moved on.
  CloseUp();
  Invalidate();
  TCustomControl::DoExit();
}

void TComboBox::Paint() {
  TCanvas& canvas = *Canvas();
  TRect r = GetClientRect();
  canvas.SunkenEdge(r);
  TRect field = r;
  if (FStyle != csSimple) field.Right = ButtonRect().Left;
  canvas.Brush.SetColor(GetEnabled() ? GetColor() : clBtnFace);
  canvas.FillRect(field);
  canvas.Font.Assign(*GetFont());
  if (!GetEnabled()) canvas.Font.SetColor(clGrayText);
  TRect text = EditRect();
  bool focused = Focused();
  // A field that cannot be edited shows focus by a highlight and focus rectangle, in place of the
  // caret drawn further down.
  if (!Editable() && focused && GetEnabled()) {
    TRect highlight = field;
    InflateRect(highlight, -1, -1);
    canvas.Brush.SetColor(clHighlight);
    canvas.FillRect(highlight);
    canvas.Font.SetColor(clHighlightText);
    DrawText(canvas.Handle(), GetText(), -1, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    canvas.DrawFocusRect(highlight);
  } else {
    canvas.Brush.SetStyle(bsClear);
    // DrawText gets a copy, as the caret below is placed from the unchanged text rectangle.
    TRect textRect = text;
    DrawText(canvas.Handle(), GetText(), -1, textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  if (Editable() && focused) {
    int height = canvas.TextHeight("Wg");
    // The width of the text before the caret gives its x; the bar is one pixel wide and centred
    // like the text.
    int x = text.Left + canvas.TextWidth(std::string_view(GetText()).substr(0, static_cast<std::size_t>(FCaret)));
    int y = text.Top + (text.Height() - height) / 2;
    canvas.Brush.SetColor(clWindowText);
    canvas.FillRect({x, y, x + 1, y + height});
  }
  if (FStyle != csSimple) PaintButton(canvas);
}

void TComboBox::PaintButton(TCanvas& Canvas) {
  DrawArrowButton(Canvas, ButtonRect(), false, FButtonDown, GetEnabled() ? clBtnText : clBtnShadow);
}

void TComboBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_TEXTCHANGED:
      // Text can be set from outside with the caret beyond its new end: from "hello" to "hi", a
      // caret at 5 becomes 2. Without this, the insert in KeyPress would throw std::out_of_range.
      // It comes before the base call, so that further handling sees a valid caret.
      FCaret = std::min(FCaret, static_cast<int>(GetText().size()));
      TCustomControl::Dispatch(Message);
      Invalidate();
      break;
    case CM_ENABLEDCHANGED:
    case CM_VISIBLECHANGED:
      // A box being disabled or hidden must not leave its list open on the form.
      CloseUp();
      TCustomControl::Dispatch(Message);
      break;
    default:
      TCustomControl::Dispatch(Message);
  }
}

const TClassInfo& TComboBox::StaticClassInfo() {
  static const TClassInfo info = [] {
    const TClassInfo& base = TCustomControl::StaticClassInfo();
    std::vector<TPropInfo> props;
    props.push_back(
        EnumProp<TComboBoxStyle>("Style", ComboBoxStyleInfo, &TComboBox::GetStyle, &TComboBox::SetStyle, csDropDown));
    for (TPropInfo& p : InheritedAll(base, {"Anchors", "BiDiMode"})) props.push_back(std::move(p));
    // The inherited default is replaced because the constructor sets clWindow; ParentColor and
    // TabStop below follow it in the same way.
    props.push_back(InheritedWithDefault(base, "Color", prop_detail::IntToIdent(clWindow, ColorIdents)));
    for (TPropInfo& p : InheritedAll(base, {"Constraints", "Enabled", "Font"})) props.push_back(std::move(p));
    props.push_back(IntegerProp("ItemHeight", &TComboBox::GetItemHeight, &TComboBox::SetItemHeight, 16)
                        .InRange(0, MaxCoordinate));
    props.push_back(ClassProp("Items", &TComboBox::GetItems));
    props.push_back(Inherited(base, "ParentBiDiMode"));
    props.push_back(InheritedWithDefault(base, "ParentColor", TValue::Ident("False")));
    for (TPropInfo& p : InheritedAll(base, {"ParentFont", "ParentShowHint", "ShowHint", "TabOrder"}))
      props.push_back(std::move(p));
    props.push_back(InheritedWithDefault(base, "TabStop", TValue::Ident("True")));
    props.push_back(StringProp("Text", &TControl::GetText, &TControl::SetText));
    props.push_back(Inherited(base, "Visible"));
    props.push_back(EventProp("OnChange", &TComboBox::GetOnChange, &TComboBox::SetOnChange));
    for (TPropInfo& p : InheritedAll(base, {"OnClick", "OnDblClick", "OnEnter", "OnExit"})) props.push_back(std::move(p));
    return TClassInfo("TComboBox", &base,
                      [](TComponent* owner) -> TComponent* { return TComponent::Create<TComboBox>(owner); },
                      std::move(props));
  }();
  return info;
}

}  // namespace sc
