// Parses arbitrary bytes as a font match cache file. Whatever parses must
// write back to text that parses to the same contents, and that text must
// write back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/graphics/text/internal/cache/FontMatchCache.h"

using namespace sc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto contents = TFontMatchCache::Parse(text);
  if (!contents) return 0;
  const auto written = TFontMatchCache::Format(*contents);
  if (!written) std::abort();
  const auto again = TFontMatchCache::Parse(*written);
  if (!again || again->Stamp != contents->Stamp || again->Matches != contents->Matches) std::abort();
  if (TFontMatchCache::Format(*again) != written) std::abort();
  return 0;
}
