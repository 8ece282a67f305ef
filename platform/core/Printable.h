#pragma once
#include <string>
#include <string_view>

namespace sc {

// A word as it may appear in a one-line message: bytes that would garble
// the terminal (controls, anything not ASCII) are spelled out as \xHH.
std::string Printable(std::string_view word);

}  // namespace sc
