/*
 * Makes a uniquely named folder on construction and deletes its whole tree on destruction.
 */
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

// A folder of the test's own, removed with everything in it.
class TTempFolder {
public:
  TTempFolder() {
    std::string pattern = ::testing::TempDir() + "step-XXXXXX";
    // mkdtemp replaces the six X's in place, so pattern holds the real name only after this call.
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder";
    FPath = pattern;
  }
  ~TTempFolder() {
    // With an error_code, remove_all reports file system errors here instead of throwing out of a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  // A copy would remove the folder while the other object still uses it.
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::string& Path() const { return FPath; }
  std::string operator/(const std::string& name) const { return FPath + "/" + name; }

private:
  std::string FPath;
};
