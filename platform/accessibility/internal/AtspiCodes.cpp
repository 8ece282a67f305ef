/*
 * Translates the toolkit's roles and states into the numbers and words of the AT-SPI protocol. The
 * enum value itself is the index into the tables, so a new role or state needs its entry at the
 * same position; nothing checks the order or the range.
 */
#include "platform/accessibility/internal/AtspiCodes.h"

namespace sc {

namespace {

struct TRoleCode {
  std::uint32_t Code;
  const char* Name;
};

// In TAccessibleRole's order.
constexpr TRoleCode Roles[] = {
    {67, "unknown"},   {75, "application"},    {23, "frame"},     {39, "panel"},     {29, "label"},
    {50, "separator"}, {7, "check box"},       {62, "toggle button"}, {43, "push button"},
    {38, "page tab list"}, {37, "page tab"},   {98, "list box"},  {32, "list item"}, {11, "combo box"},
    {34, "menu bar"},  {35, "menu item"}};

// In TAccessibleState's order.
constexpr std::uint32_t StateCodes[] = {1, 41, 4, 32, 9, 10, 5, 22, 23, 11, 12, 25, 30, 8, 24, 18};

// Being checkable, expandable, selectable, focusable or multi-selectable has no entry, so a change
// of those yields no event from this list.
constexpr TStateEvent Events[] = {
    {TAccessibleState::Checked, "checked"},   {TAccessibleState::Indeterminate, "indeterminate"},
    {TAccessibleState::Expanded, "expanded"}, {TAccessibleState::Collapsed, "collapsed"},
    {TAccessibleState::Selected, "selected"}, {TAccessibleState::Focused, "focused"},
    {TAccessibleState::Showing, "showing"},   {TAccessibleState::Visible, "visible"},
    {TAccessibleState::Sensitive, "sensitive"}, {TAccessibleState::Enabled, "enabled"},
    {TAccessibleState::Active, "active"}};

}  // namespace

std::uint32_t AtspiRole(TAccessibleRole Role) { return Roles[static_cast<int>(Role)].Code; }
const char* AtspiRoleName(TAccessibleRole Role) { return Roles[static_cast<int>(Role)].Name; }

// Checked has index 2 and code 4, so it sets bit 4 (0x10). Checkable has code 41, which is why the
// shift is done in 64 bits.
std::uint64_t AtspiStates(TAccessibleStates States) {
  std::uint64_t bits = 0;
  for (unsigned i = 0; i < std::size(StateCodes); ++i)
    if (States.Contains(static_cast<TAccessibleState>(i))) bits |= std::uint64_t{1} << StateCodes[i];
  return bits;
}

std::span<const TStateEvent> StateEvents() { return Events; }

}  // namespace sc
