#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace sc {

// Writes a file whole or not at all: `Write` fills a new file beside Path
// (it is given that file's name, .NAME.PID.XXXXXX), which then takes Path's
// place in one step. A failure, SIGTERM or SIGINT leaves Path as it was and
// removes the new file; new files of a writer that is gone (killed outright)
// are removed on the next write to Path. A Path that is
// not a regular file (a device, a pipe) is written into, not replaced. A symbolic link
// keeps pointing where it did: the file it names is replaced.
// Errors throw Exception("cannot write 'Path': reason").
void ReplaceFile(const std::string& Path, const std::function<void(const std::string& FileName)>& Write);

// ReplaceFile with the given bytes.
void ReplaceFileText(const std::string& Path, std::string_view Text);

}  // namespace sc
