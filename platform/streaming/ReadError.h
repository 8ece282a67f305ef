#pragma once
#include <string>
#include <string_view>

#include "platform/core/Exceptions.h"

namespace sc {

// An error in a form description, at the line and column (1-based, columns
// counted in characters) of the offending token. what() is the formatted text.
class EReadError : public Exception {
public:
  EReadError(std::string message, int line, int column, std::string fileName = {});

  const std::string& Message() const { return FMessage; }
  int Line() const { return FLine; }
  int Column() const { return FColumn; }
  const std::string& FileName() const { return FFileName; }

private:
  std::string FMessage;
  int FLine;
  int FColumn;
  std::string FFileName;
};

// "FILE:LINE:COLUMN: message", or "LINE:COLUMN: message" without a file name.
std::string FormatReadError(std::string_view fileName, int line, int column, std::string_view message);

}  // namespace sc
