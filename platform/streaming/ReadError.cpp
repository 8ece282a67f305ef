/*
 * Puts the position in front of an error's message, as in "main:3:7: text"; with no file name it
 * starts at the line number.
 */
#include "platform/streaming/ReadError.h"

namespace sc {

std::string FormatReadError(std::string_view fileName, int line, int column, std::string_view message) {
  std::string text;
  if (!fileName.empty()) {
    text += fileName;
    text += ':';
  }
  text += std::to_string(line) + ':' + std::to_string(column) + ": ";
  text += message;
  return text;
}

// The base is built first, so it reads message and fileName before they are moved from.
EReadError::EReadError(std::string message, int line, int column, std::string fileName)
    : Exception(FormatReadError(fileName, line, column, message)),
      FMessage(std::move(message)),
      FLine(line),
      FColumn(column),
      FFileName(std::move(fileName)) {}

}  // namespace sc
