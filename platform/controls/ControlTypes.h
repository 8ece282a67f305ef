/*
 * Defines the small vocabulary that controls share for layout, text placement, borders, dragging,
 * style, state and cursors. The enums are unscoped and number from zero, and that number serves as
 * an index: into the flag array here and into the name lists in ControlTypes.cpp. Reordering or
 * inserting a value therefore means changing those lists too.
 */
#pragma once
#include "platform/core/Set.h"
#include "platform/core/Value.h"
#include "platform/graphics/text/TextFlags.h"
#include "platform/windowing/Input.h"

namespace sc {

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
// The DrawText flag that places text as an alignment says.
constexpr unsigned AlignmentTextFlags(TAlignment Alignment) {
  // Indexed by the enum value, so the order must follow TAlignment: taRightJustify is 1 and picks
  // DT_RIGHT, taCenter is 2 and picks DT_CENTER.
  constexpr unsigned flags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  return flags[Alignment];
}
enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TBorderStyle { bsNone, bsSingle };
enum TDragKind { dkDrag, dkDock };
enum TDragMode { dmManual, dmAutomatic };

enum TControlStyleFlag {
  csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents, csFramed, csSetCaption,
  csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible, csReplicatable,
  csNoStdEvents, csDisplayDragImage, csReflector, csActionClient, csMenuEvents, csNeedsBorderPaint,
  csParentBackground
};
using TControlStyle = TSet<TControlStyleFlag>;

// Style and state flags share the cs prefix and the namespace, so one name cannot stand in both
// enums.
enum TControlStateFlag { csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded,
                         csFocusing, csCreating, csPaintCopy, csCustomPaint, csDestroyingHandle,
                         csDocking };
using TControlState = TSet<TControlStateFlag>;

using TCursor = int;
// A new cursor also needs a pair in CursorNames, or its number has no name there.
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4,
                  crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10,
                  crHourGlass = -11, crDrag = -12, crNoDrop = -13, crHSplit = -14, crVSplit = -15,
                  crMultiDrag = -16, crSQLWait = -17, crNo = -18, crAppStart = -19, crHelp = -20,
                  crHandPoint = -21;

extern const TEnumInfo AlignInfo, AnchorKindInfo, BiDiModeInfo, AlignmentInfo, TextLayoutInfo,
    BevelCutInfo, BorderStyleInfo, DragKindInfo, DragModeInfo;
extern const TIdentMap CursorIdents;  // crDefault, crArrow, ...

}  // namespace sc
