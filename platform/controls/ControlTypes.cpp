/*
 * Holds the name tables through which enum values and cursor numbers are converted to text and
 * back. The enumerations are listed by position alone, so a list must keep the exact order of its
 * enum in the header. Cursors are plain numbers and go through value and name pairs instead.
 */
#include "platform/controls/ControlTypes.h"

#include "platform/core/IdentTable.h"

namespace sc {

const TEnumInfo AlignInfo{"TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"}};
const TEnumInfo AnchorKindInfo{"TAnchorKind", {"akLeft", "akTop", "akRight", "akBottom"}};
const TEnumInfo BiDiModeInfo{
    "TBiDiMode", {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"}};
const TEnumInfo AlignmentInfo{"TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"}};
const TEnumInfo TextLayoutInfo{"TTextLayout", {"tlTop", "tlCenter", "tlBottom"}};
const TEnumInfo BevelCutInfo{"TBevelCut", {"bvNone", "bvLowered", "bvRaised", "bvSpace"}};
const TEnumInfo BorderStyleInfo{"TBorderStyle", {"bsNone", "bsSingle"}};
const TEnumInfo DragKindInfo{"TDragKind", {"dkDrag", "dkDock"}};
const TEnumInfo DragModeInfo{"TDragMode", {"dmManual", "dmAutomatic"}};

namespace {
// The numbers run from 0 down to -21 with no -5, so each name carries its own value. A list by
// position would shift every name after crIBeam.
constexpr TIdentName CursorNames[] = {
    {crDefault, "crDefault"},   {crNone, "crNone"},         {crArrow, "crArrow"},
    {crCross, "crCross"},       {crIBeam, "crIBeam"},       {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},     {crSizeNWSE, "crSizeNWSE"}, {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},   {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},     {crHSplit, "crHSplit"},     {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"}, {crNo, "crNo"},
    {crAppStart, "crAppStart"}, {crHelp, "crHelp"},         {crHandPoint, "crHandPoint"},
};

bool IdentToCursor(std::string_view ident, std::int32_t& value) { return IdentToValue(CursorNames, ident, value); }
const char* CursorToIdent(std::int32_t value) { return ValueToIdent(CursorNames, value); }
}  // namespace

// Name to value comes first, value to name second.
const TIdentMap CursorIdents{&IdentToCursor, &CursorToIdent};

}  // namespace sc
