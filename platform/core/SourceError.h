#pragma once
#include <string>

#include "platform/core/Exceptions.h"

namespace sc {

// An error at a place in a text the program reads (a form description, an
// input script): line and column 1-based, columns counted in characters.
// what() is "FILE:LINE:COLUMN: message", or "LINE:COLUMN: message" without
// a file name.
class ESourceError : public Exception {
public:
  ESourceError(std::string message, int line, int column, std::string fileName = {});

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

}  // namespace sc
