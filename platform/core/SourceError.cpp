/*
 * Composes the what() text from a position and message, and keeps the parts for separate reading.
 */
#include "platform/core/SourceError.h"

namespace sc {

namespace {
std::string Format(const std::string& fileName, int line, int column, const std::string& message) {
  std::string text;
  if (!fileName.empty()) text += fileName + ':';
  text += std::to_string(line) + ':' + std::to_string(column) + ": ";
  return text + message;
}
}  // namespace

// The base is initialised first, so Format reads message and fileName before they are moved away.
ESourceError::ESourceError(std::string message, int line, int column, std::string fileName)
    : Exception(Format(fileName, line, column, message)),
      FMessage(std::move(message)),
      FLine(line),
      FColumn(column),
      FFileName(std::move(fileName)) {}

}  // namespace sc
