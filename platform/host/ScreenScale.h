#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace sc {

// Where a form's scale comes from: 1 is 96 pixels per inch. Controls,
// descriptions and scripts stay in those design units whatever the scale.

constexpr double MinScale = 1;
constexpr double MaxScale = 4;
// The environment variable that sets the scale when no option does.
inline constexpr char ScaleVariable[] = "STEPCONTROLS_SCALE";

// A plain decimal number ("1", "1.25", "2.5") from MinScale to MaxScale;
// nothing else, not even surrounding blanks or an exponent.
std::optional<double> ParseScale(std::string_view Text);

// The one-line complaint about a refused value, naming where it came from:
// "--scale wants a number from 1 to 4, not 'abc'".
std::string ScaleError(std::string_view Source, std::string_view Text);

// Xft.dpi in an X resource database string (the RESOURCE_MANAGER property,
// lines of "name:\tvalue"; the last line for a name counts), over 96,
// clamped into MinScale..MaxScale; none when it is absent or not a positive
// number.
std::optional<double> ScaleFromXftDpi(std::string_view ResourceManager);

// GDK_SCALE: a whole number from 1, clamped to MaxScale; none otherwise or
// when unset (null).
std::optional<double> ScaleFromGdkScale(const char* Value);

// What each source said; none where it said nothing.
struct TScaleSources {
  std::optional<std::string> Option;       // --scale
  std::optional<std::string> Environment;  // STEPCONTROLS_SCALE; empty counts as unset
  std::optional<std::string> XResources;   // the X resource database string
  std::optional<std::string> GdkScale;     // GDK_SCALE
  std::optional<double> Output;            // the screen's own (a Wayland output's), last
};

// STEPCONTROLS_SCALE and GDK_SCALE as this process has them.
TScaleSources ScaleSourcesFromEnvironment();

// The option, else STEPCONTROLS_SCALE, else Xft.dpi, else GDK_SCALE, else 1.
// A bad option or variable is the user's mistake, not a reason to guess:
// it sets Error (see ScaleError) and returns 1. The desktop's settings are
// only hints, and a bad one is passed over.
double ResolveScale(const TScaleSources& Sources, std::string& Error);

// The resource database string of an open Xlib connection (a Display*),
// as the server had it when the connection was made. None when the X
// library is not loaded (another video driver, no window yet) or the
// server has no resources. Never loads the library itself.
std::optional<std::string> ReadXResources(void* XDisplay);

}  // namespace sc
