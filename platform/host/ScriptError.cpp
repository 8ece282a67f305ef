/*
 * Joins file name, line, column and message into the exception's text before the strings are moved
 * into the fields.
 */
#include "platform/host/ScriptError.h"

#include "platform/streaming/ReadError.h"

namespace sc {

EScriptError::EScriptError(std::string message, std::string fileName, int line, int column)
    : Exception(FormatReadError(fileName, line, column, message)),
      FMessage(std::move(message)),
      FFileName(std::move(fileName)),
      FLine(line),
      FColumn(column) {}

}  // namespace sc
