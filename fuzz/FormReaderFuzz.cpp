// Feeds arbitrary bytes to the form parser and reader. A description either
// fails with an EReadError that leaves the root empty, or reads; what was read
// must then write, read back and write the same text again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Things.h"
#include "platform/streaming/ReadError.h"
#include "platform/streaming/Reader.h"
#include "platform/streaming/Writer.h"

using namespace sc;

using namespace things;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = (RegisterThings(), true);
  (void)registered;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  TThingRoot root(nullptr);
  try {
    ReadForm(text, "fuzz.form", root);
  } catch (const EReadError&) {
    if (root.ComponentCount() != 0 || !root.ComponentState().Empty()) std::abort();
    return 0;
  }
  std::string written = WriteComponent(root);
  TThingRoot again(nullptr);
  ReadForm(written, "written.form", again);
  if (WriteComponent(again) != written) std::abort();
  return 0;
}
