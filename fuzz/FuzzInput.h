#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace sc::fuzz {

// Takes fixed-size numbers off the front of a fuzz input; once it is used up
// every number is 0, so any input is a valid one.
class TFuzzInput {
public:
  TFuzzInput(const std::uint8_t* data, std::size_t size) : FData(data), FSize(size) {}

  template <class T>
  T Take() {
    T value{};
    const std::size_t n = FSize < sizeof(T) ? FSize : sizeof(T);
    if (n) std::memcpy(&value, FData, n);
    FData += n;
    FSize -= n;
    return value;
  }
  bool Empty() const { return FSize == 0; }
  std::size_t Size() const { return FSize; }
  std::string_view Rest() {
    std::string_view rest(reinterpret_cast<const char*>(FData), FSize);
    FData += FSize;
    FSize = 0;
    return rest;
  }

private:
  const std::uint8_t* FData;
  std::size_t FSize;
};

}  // namespace sc::fuzz
