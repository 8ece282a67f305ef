// Parses arbitrary bytes as a line store file, with their checksum appended
// so that the parser gets past it. Whatever parses must write back to bytes
// that parse to the same faces, and those bytes must write back unchanged.
// Long inputs leave room for counts that lie about what follows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/graphics/text/internal/cache/LineStore.h"

using namespace sc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::uint64_t sum = TLineStore::Checksum(bytes);
  bytes.append(reinterpret_cast<const char*>(&sum), sizeof sum);
  const auto contents = TLineStore::Parse(bytes);
  if (!contents) return 0;
  const auto written = TLineStore::Format(*contents);
  if (!written) std::abort();
  const auto again = TLineStore::Parse(*written);
  if (!again || *again != *contents) std::abort();
  if (TLineStore::Format(*again) != written) std::abort();
  return 0;
}
