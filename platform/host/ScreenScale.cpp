#include "platform/host/ScreenScale.h"

#include <dlfcn.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace sc {

namespace {

// The whole text as a finite number in fixed notation; from_chars, so that
// the user's locale never turns "1.5" into 1.
std::optional<double> PlainNumber(std::string_view Text) {
  double value = 0;
  const char* end = Text.data() + Text.size();
  const auto [stop, error] = std::from_chars(Text.data(), end, value, std::chars_format::fixed);
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

double Clamped(double Scale) { return std::clamp(Scale, MinScale, MaxScale); }

constexpr std::string_view Blanks = " \t";

std::string_view Trimmed(std::string_view Text) {
  const std::size_t first = Text.find_first_not_of(Blanks);
  if (first == std::string_view::npos) return {};
  return Text.substr(first, Text.find_last_not_of(Blanks) - first + 1);
}

std::optional<std::string> Variable(const char* Name) {
  if (const char* value = std::getenv(Name)) return std::string(value);
  return std::nullopt;
}

// A value the user gave: taken, or refused through Error.
double Given(const std::string& Text, std::string_view Source, std::string& Error) {
  if (const std::optional<double> scale = ParseScale(Text)) return *scale;
  Error = ScaleError(Source, Text);
  return 1;
}

}  // namespace

std::optional<double> ParseScale(std::string_view Text) {
  const std::optional<double> value = PlainNumber(Text);
  if (!value || *value < MinScale || *value > MaxScale) return std::nullopt;
  return value;
}

std::string ScaleError(std::string_view Source, std::string_view Text) {
  std::string shown(Text);
  // The message stays one line whatever the variable holds.
  std::replace_if(shown.begin(), shown.end(), [](unsigned char c) { return c < ' ' || c == 0x7F; }, '?');
  return std::string(Source) + " wants a number from 1 to 4, not '" + shown + "'";
}

std::optional<double> ScaleFromXftDpi(std::string_view ResourceManager) {
  std::optional<double> found;
  while (!ResourceManager.empty()) {
    const std::size_t newline = ResourceManager.find('\n');
    const std::string_view line = ResourceManager.substr(0, newline);
    ResourceManager.remove_prefix(newline == std::string_view::npos ? ResourceManager.size() : newline + 1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || Trimmed(line.substr(0, colon)) != "Xft.dpi") continue;
    // A later line replaces an earlier one, as in the resource database.
    const std::optional<double> dpi = PlainNumber(Trimmed(line.substr(colon + 1)));
    found = dpi && *dpi > 0 ? std::optional(Clamped(*dpi / 96)) : std::nullopt;
  }
  return found;
}

std::optional<double> ScaleFromGdkScale(const char* Value) {
  if (!Value) return std::nullopt;
  const std::string_view text(Value);
  int scale = 0;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
  if (error != std::errc() || stop != text.data() + text.size() || scale < 1) return std::nullopt;
  return Clamped(scale);
}

TScaleSources ScaleSourcesFromEnvironment() {
  TScaleSources sources;
  sources.Environment = Variable(ScaleVariable);
  sources.GdkScale = Variable("GDK_SCALE");
  return sources;
}

double ResolveScale(const TScaleSources& Sources, std::string& Error) {
  Error.clear();
  if (Sources.Option) return Given(*Sources.Option, "--scale", Error);
  // `STEPCONTROLS_SCALE= stepdemo` clears it for one run.
  if (Sources.Environment && !Sources.Environment->empty())
    return Given(*Sources.Environment, ScaleVariable, Error);
  if (Sources.XResources)
    if (const std::optional<double> scale = ScaleFromXftDpi(*Sources.XResources)) return *scale;
  if (Sources.GdkScale)
    if (const std::optional<double> scale = ScaleFromGdkScale(Sources.GdkScale->c_str())) return *scale;
  return Sources.Output.value_or(1);
}

std::optional<std::string> ReadXResources(void* XDisplay) {
  if (!XDisplay) return std::nullopt;
  // Looked up, never loaded: the toolkit does not link the X library, and
  // SDL has it open whenever there is an X display to ask.
  void* x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!x11) return std::nullopt;
  using TResourceManagerString = char* (*)(void*);
  std::optional<std::string> resources;
  if (auto get = reinterpret_cast<TResourceManagerString>(::dlsym(x11, "XResourceManagerString")))
    if (const char* text = get(XDisplay)) resources = text;
  ::dlclose(x11);
  return resources;
}

}  // namespace sc
