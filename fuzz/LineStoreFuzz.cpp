// Parses arbitrary bytes as a line store file. Whatever parses must write
// back to bytes that parse to the same faces, and those bytes must write
// back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/graphics/text/internal/cache/LineStore.h"

using namespace sc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto contents = TLineStore::Parse(bytes);
  if (!contents) return 0;
  const auto written = TLineStore::Format(*contents);
  if (!written) std::abort();
  const auto again = TLineStore::Parse(*written);
  if (!again || *again != *contents) std::abort();
  if (TLineStore::Format(*again) != written) std::abort();
  return 0;
}
