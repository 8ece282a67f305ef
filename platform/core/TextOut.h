#pragma once
#include <functional>
#include <string_view>
#include <utility>

namespace sc {

// Where a program's text goes: standard output or error, any stream, any
// function. Takes streams by a template so that only programs that pass one
// link the stream library (its locale set-up costs start-up time and memory).
class TTextOut {
public:
  using TWrite = std::function<void(std::string_view)>;

  static TTextOut StandardOutput();
  static TTextOut StandardError();

  explicit TTextOut(TWrite Write) : FWrite(std::move(Write)) {}
  // Any output stream; each piece of text is flushed at once.
  template <class Stream>
    requires requires(Stream& S, std::string_view Text) {
      S << Text;
      S.flush();
    }
  TTextOut(Stream& S) : FWrite([&S](std::string_view Text) { (S << Text).flush(); }) {}

  void operator()(std::string_view Text) const { FWrite(Text); }

private:
  TWrite FWrite;
};

}  // namespace sc
