/*
 * Wraps the C output streams as write functions for TTextOut.
 */
#include "platform/core/TextOut.h"

#include <cstdio>

namespace sc {

namespace {

TTextOut::TWrite ToFile(std::FILE* File) {
  return [File](std::string_view Text) {
    // The length is passed because a string_view need not end in a null.
    std::fwrite(Text.data(), 1, Text.size(), File);
    std::fflush(File);
  };
}

}  // namespace

TTextOut TTextOut::StandardOutput() { return TTextOut(ToFile(stdout)); }

TTextOut TTextOut::StandardError() { return TTextOut(ToFile(stderr)); }

}  // namespace sc
