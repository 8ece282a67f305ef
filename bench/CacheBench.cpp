// Reading a lines file at its size limit, as a hostile or unlucky cache
// would hand it over: a line count far beyond what the bytes hold, and the
// same bytes as that many empty lines as they do hold.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/graphics/text/internal/cache/LineStore.h"

using namespace sc;

namespace {

// One face whose line count is `count`, followed by zeros (each 43 of them
// an empty line) up to the size limit, with a right checksum.
std::string Crafted(bool lying) {
  TLineStore::TFaceKey key{"/f.ttf"};
  std::string bytes = *TLineStore::Format({"build", "stamp", {{key, {}}}});
  bytes.resize(bytes.size() - sizeof(std::uint64_t));  // the checksum
  const std::size_t countAt = bytes.size() - 4;
  const std::size_t zeros = TLineStore::MaxFileSize - sizeof(std::uint64_t) - bytes.size();
  const std::uint32_t count = lying ? static_cast<std::uint32_t>(zeros) : static_cast<std::uint32_t>(zeros / 43);
  std::memcpy(bytes.data() + countAt, &count, 4);
  bytes.resize(bytes.size() + (lying ? zeros : count * 43), '\0');
  const std::uint64_t sum = TLineStore::Checksum(bytes);
  bytes.append(reinterpret_cast<const char*>(&sum), sizeof sum);
  return bytes;
}

void BM_ParseCraftedLines(benchmark::State& state) {
  const std::string bytes = Crafted(state.range(0) == 1);
  for (auto _ : state) benchmark::DoNotOptimize(TLineStore::Parse(bytes));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
// 1: a count the bytes cannot hold; 0: as many empty lines as they can.
BENCHMARK(BM_ParseCraftedLines)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
