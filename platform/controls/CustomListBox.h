#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/CustomControl.h"
#include "platform/controls/ListBoxItemStore.h"
#include "platform/controls/ListScrollBar.h"
#include "platform/controls/Strings.h"

namespace sc {

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
enum TOwnerDrawStateFlag { odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odHotLight,
                           odInactive, odNoAccel, odNoFocusRect, odReserved1, odReserved2, odComboBoxEdit };
using TOwnerDrawState = TSet<TOwnerDrawStateFlag>;
enum TImeMode { imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata, imKata,
                imChinese, imSHanguel, imHanguel };
extern const TEnumInfo ListBoxStyleInfo, ImeModeInfo;

// itemState bits of an owner-draw request; bit n is TOwnerDrawStateFlag n.
constexpr unsigned ODS_SELECTED = 0x1, ODS_GRAYED = 0x2, ODS_DISABLED = 0x4, ODS_CHECKED = 0x8,
                   ODS_FOCUS = 0x10;
constexpr unsigned ODT_LISTBOX = 2;
constexpr unsigned ODA_DRAWENTIRE = 1;
// List box messages: LParam of LB_SETITEMHEIGHT is the new row height.
constexpr unsigned LB_SETITEMHEIGHT = 0x01A0, LB_GETITEMHEIGHT = 0x01A1;
// Styles of the list's window, chosen by CreateParams.
constexpr unsigned LBS_SORT = 0x2, LBS_OWNERDRAWFIXED = 0x10, LBS_OWNERDRAWVARIABLE = 0x20,
                   LBS_USETABSTOPS = 0x80, LBS_NOINTEGRALHEIGHT = 0x100, LBS_MULTICOLUMN = 0x200;

// What a list box's window is created with.
struct TListBoxParams {
  unsigned Style = 0;  // LBS_* bits
};

// One owner-draw request, sent as CN_DRAWITEM with LParam pointing to it.
// itemID -1 asks for the focus row of an empty list.
struct TDrawItemStruct {
  unsigned CtlType = ODT_LISTBOX;
  int itemID = -1;
  unsigned itemAction = ODA_DRAWENTIRE;
  unsigned itemState = 0;
  HDC hDC = nullptr;
  TRect rcItem;
  std::intptr_t itemData = 0;
};

using TDrawItemEvent = TEvent<TWinControl*, int, TRect, TOwnerDrawState>;

// The platform's list box: a white field in a sunken 2-pixel edge (when
// BorderStyle is bsSingle) holding single-selection rows of Items.
//
// The whole window is the client area; rows lie in GetItemsRect(), the
// client rectangle less the edge. With Columns > 0 the items flow top to
// bottom, then into the next column; a column is the items width divided by
// Columns and holds as many whole rows as fit. Without scroll bars, TopIndex
// follows the selection (by whole columns in the multi-column layout); the
// top index of a single column stops where the last page is full.
//
// Items and their per-item data slots live in the list's window. Without a
// window yet (a list filled while its form is being read) they wait in a
// list that the first window takes over. Destroying the window records the
// strings with their data (read through GetItemData), the top item and the
// selection, then sends WM_DESTROY, whose handling lets the items go;
// creating it again clears the new list through ResetContent and re-adds
// each string through AddString and its data through SetItemData, then
// restores the top item and the selection. A list that is touched while its
// window is gone and not yet back restores the recorded items at once.
// Changing Style, Sorted, ItemHeight, BorderStyle, TabWidth, IntegralHeight,
// or Columns between zero and non-zero re-creates the window.
//
// A single-column list whose rows overflow shows a classic vertical scroll
// bar inside the edge (arrow buttons scroll by a row, the track by a page,
// the thumb drags); the mouse wheel scrolls three rows a notch.
//
// Painting: the paint pass sends WM_PAINT, whose handling draws the edge and
// sends one CN_DRAWITEM per visible row (the canvas is the control's own). Its handling prepares the canvas
// (font, Color brush; clHighlight / clHighlightText when selected, clGrayText
// text when disabled), calls DrawItem for an item or fills the row for the
// empty list's focus request, and draws the focus rectangle. Every Style
// paints through it; an owner-drawn descendant overrides DrawItem or handles
// CN_DRAWITEM itself.
//
// Tab stops (TabWidth) are in dialog units of the list's font: one stop is
// TabWidth * AveCharWidth / 4 pixels; TabWidth 0 means the default of 32
// units (8 average characters).
//
// Defaults: 121 x 97, Color clWindow, ParentColor off, TabStop on,
// ItemHeight 16, BorderStyle bsSingle, not opaque (invalidation erases).
// With lbStandard and a window the row height is the font's height of "Wg"
// (LB_SETITEMHEIGHT overrides it); the other styles use ItemHeight.
class TCustomListBox : public TCustomControl {
public:
  explicit TCustomListBox(TComponent* AOwner);
  ~TCustomListBox() override;

  TStrings* GetItems() const { return FItems.get(); }
  void SetItems(TStrings* Value);  // copies Value
  // Appends Item with its data (sorted in when Sorted).
  void AddItem(const std::string& Item, std::intptr_t AData);
  void Clear() { FItems->Clear(); }

  int GetItemIndex() const { return FItemIndex; }
  // -1 clears the selection; other indexes outside the list throw EListError.
  void SetItemIndex(int Value);
  int GetTopIndex() const { return FTopIndex; }
  void SetTopIndex(int Value);
  // The row height in use (see above).
  int GetItemHeight() const;
  // The stored ItemHeight, whatever the style.
  int GetItemHeightSetting() const { return FItemHeight; }
  void SetItemHeight(int Value);  // values below 1 are ignored
  int GetColumns() const { return FColumns; }
  void SetColumns(int Value);  // values below 0 are ignored
  TListBoxStyle GetStyle() const { return FStyle; }
  void SetStyle(TListBoxStyle Value);
  int GetTabWidth() const { return FTabWidth; }
  void SetTabWidth(int Value);  // values below 0 are ignored
  bool GetSorted() const { return FSorted; }
  // Turning it on sorts the items (keeping their data); the selection is cleared.
  void SetSorted(bool Value);
  TBorderStyle GetBorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  // Kept for descriptions (and re-creates the window); the look does not depend on it.
  bool GetIntegralHeight() const { return FIntegralHeight; }
  void SetIntegralHeight(bool Value);
  bool GetCtl3D() const { return FCtl3D; }
  void SetCtl3D(bool Value) { FCtl3D = Value; }
  bool GetParentCtl3D() const { return FParentCtl3D; }
  void SetParentCtl3D(bool Value) { FParentCtl3D = Value; }
  TImeMode GetImeMode() const { return FImeMode; }
  void SetImeMode(TImeMode Value) { FImeMode = Value; }
  const std::string& GetImeName() const { return FImeName; }
  void SetImeName(const std::string& Value) { FImeName = Value; }

  // The area the rows use: the client rectangle less the edge and the scroll bar.
  TRect GetItemsRect() const;
  // Whether the rows overflow into a vertical scroll bar; its rectangle.
  bool HasScrollBar() const;
  TRect GetScrollBarRect() const;
  // The LBS_* style the window was created with; 0 without a window.
  unsigned GetListStyle() const { return FListStyle; }
  // Client rectangle of a row; an empty rectangle for indexes outside
  // [0, Count] (Count gives the row after the last item).
  TRect ItemRect(int Index) const;
  // The row under a client point: with Existing, -1 where there is no
  // item; otherwise the position an item there would have (at most Count).
  int ItemAtPos(TPoint Pos, bool Existing) const;
  // Pixels from one tab stop to the next.
  int TabStopPixels() const;

  TDrawItemEvent OnDrawItem;

  void Dispatch(TMessage& Message) override;

  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::ListBox; }
  int AccessibleItemCount() const override;
  TAccessibleItem AccessibleItem(int Index) const override;
  bool AccessibleItemAction(int Index) override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo* ClassInfo() const override { return &StaticClassInfo(); }

protected:
  // The window's styles: LBS_SORT when Sorted, the owner-draw style of
  // Style, LBS_MULTICOLUMN with Columns.
  virtual void CreateParams(TListBoxParams& Params);
  void CreateWnd() override;
  void DestroyWnd() override;

  // Paints one row's contents on the prepared canvas: OnDrawItem when
  // assigned, else the row filled with the brush and the item's text. An
  // override that leaves part of the row unpainted overrides OpaqueRect too.
  virtual void DrawItem(int Index, TRect Rect, TOwnerDrawState State);
  // The item rows, which DrawItem fills, unless OnDrawItem paints them.
  TRect OpaqueRect() const override;
  // The visible rows holding items in the first column, within the items area.
  TRect ItemRowsRect() const;

  // The list primitives every change of Items goes through, acting on the
  // window's list (each item's data slot is the one pointer-sized value it
  // keeps). GetItemData of an index the list does not hold gives -1;
  // InsertString returns the position (Index -1 appends). Text replacement
  // deletes and inserts again with the item's data.
  virtual std::intptr_t GetItemData(int Index) const;
  virtual void SetItemData(int Index, std::intptr_t AData);
  virtual int InsertString(int Index, const std::string& S);
  virtual void DeleteString(int Index);
  virtual void ResetContent();
  // Inserts at the sorted position when Sorted, else appends.
  int AddString(const std::string& S);

  // A per-item integer for descendants (a check state, say); it stays with
  // its item through insertions, deletions, text changes, sorting and
  // re-creation of the window. 0 for a new item.
  int GetItemTag(int Index) const;
  void SetItemTag(int Index, int Value);

  // The row that has the caret: the selection, or the first row without one.
  int CaretIndex() const;
  // Repaints one row.
  void InvalidateItem(int Index);

  void PaintWindow(TCanvas& Canvas) override;  // sends WM_PAINT
  void Paint() override;
  void KeyDown(int& Key, TShiftState Shift) override;
  // A letter or digit moves to the next item that starts with it.
  void KeyPress(char& Key) override;
  bool WantsKey(int Key) const override;
  bool DoMouse(const TMouseInput& Input) override;
  bool MouseWheel(int Delta, TShiftState Shift, TPoint Pos) override;
  void DoEnter() override;
  void DoExit() override;

  // A press in row Index at X of the client area (see AccessiblePress); the
  // row is scrolled into view first.
  bool PressItem(int Index, int X);

private:
  friend class TListBoxStrings;
  // Items (CustomListBoxItems.cpp).
  // The store as it stands: restores recorded items first when the window
  // went away without coming back.
  TListBoxItemStore& Store() const;
  // What DestroyWnd leaves for the next window.
  TListBoxItemStore::TRecording RecordItems() const;
  // Brings back recorded items into a window's fresh list.
  void RestoreItems();
  void ReplaceText(int Index, const std::string& S);
  void ListChanged();

  // Geometry (CustomListBoxGeometry.cpp).
  int RowsPerColumn() const;  // whole rows in a column, at least 1
  int PageSize() const;        // rows (single column) or items (columns) shown at once
  int MaxTopIndex() const;
  TListScrollBar ScrollBar() const;
  void MakeVisible(int Index);

  // Painting (CustomListBoxPaint.cpp).
  void PaintItems(TCanvas& Canvas);
  void CNDrawItem(TDrawItemStruct& DrawItem);
  void DrawItemText(int Index, const TRect& Rect);

  // Input (CustomListBoxInput.cpp).
  bool ScrollBarMouseDown(TPoint Pos);
  void ScrollBarMouseMove(TPoint Pos);
  void SelectAt(TPoint Pos);

  std::unique_ptr<TStrings> FItems;
  mutable TListBoxItemStore FStore;
  unsigned FListStyle = 0;
  TListScrollBar::TPart FScrollPressed = TListScrollBar::sbNone;
  int FThumbGrab = -1;  // while the thumb is dragged: the press's offset into it
  int FWheelRest = 0;   // wheel delta short of a notch
  int FItemIndex = -1;
  int FTopIndex = 0;
  int FItemHeight = 16;
  int FStandardHeight = 0;  // set by LB_SETITEMHEIGHT; 0: the font's height
  mutable TFont FMeasuredFont;
  mutable int FMeasuredHeight = -1;
  int FColumns = 0;
  TListBoxStyle FStyle = lbStandard;
  int FTabWidth = 0;
  bool FSorted = false;
  TBorderStyle FBorderStyle = bsSingle;
  bool FIntegralHeight = false;
  bool FCtl3D = true, FParentCtl3D = true;
  TImeMode FImeMode = imDontCare;
  std::string FImeName;
};

}  // namespace sc
