#pragma once
#include <string>

#include "platform/core/Exceptions.h"

namespace sc {

// A bad line of an input script. what() is "FILE:LINE:COLUMN: message",
// the same shape as errors in form descriptions.
class EScriptError : public Exception {
public:
  EScriptError(std::string message, std::string fileName, int line, int column);

  const std::string& Message() const { return FMessage; }
  const std::string& FileName() const { return FFileName; }
  int Line() const { return FLine; }
  int Column() const { return FColumn; }

private:
  std::string FMessage;
  std::string FFileName;
  int FLine;
  int FColumn;
};

}  // namespace sc
