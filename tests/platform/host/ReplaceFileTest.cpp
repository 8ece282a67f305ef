#include "platform/host/ReplaceFile.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

using namespace sc;
namespace fs = std::filesystem;

namespace {

class ReplaceFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    Dir = fs::temp_directory_path() / ("replace-file-test-" + std::to_string(::getpid()));
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    Target = Dir / "shot.png";
    std::ofstream(Target) << "old";
  }
  void TearDown() override { fs::remove_all(Dir); }

  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(Dir)) names.insert(e.path().filename().string());
    return names;
  }
  std::string Contents() const {
    std::ifstream in(Target, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path Dir, Target;
};

// A writer killed in the middle: the target stays whole and nothing is left beside it.
TEST_F(ReplaceFileTest, ASignalDuringTheWriteRemovesTheNewFile) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ReplaceFile(Target.string(), [&](const std::string& name) {
        std::ofstream(name) << "half";
        ::raise(signal);
      });
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the signal still ends the program";
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_EQ(Entries(), std::set<std::string>{"shot.png"});
    EXPECT_EQ(Contents(), "old");
  }
}

// After the write the caller's handlers are back in place.
TEST_F(ReplaceFileTest, TheSignalHandlersAreOnlyThereDuringTheWrite) {
  struct sigaction before {}, during {}, after {};
  ::sigaction(SIGTERM, nullptr, &before);
  ReplaceFile(Target.string(), [&](const std::string& name) {
    ::sigaction(SIGTERM, nullptr, &during);
    std::ofstream(name) << "new";
  });
  ::sigaction(SIGTERM, nullptr, &after);
  EXPECT_NE(during.sa_handler, before.sa_handler);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
  EXPECT_EQ(Contents(), "new");
}

// What a writer killed outright left (its process is gone) goes with the next
// write to the same target; anything else stays.
TEST_F(ReplaceFileTest, NewFilesOfAGoneWriterGoWithTheNextWrite) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const std::string dead = ".shot.png." + std::to_string(gone) + ".aB3xYz";
  const std::set<std::string> kept = {
      ".shot.png." + std::to_string(::getpid()) + ".aB3xYz",  // a writer still running
      ".shot.png.aB3xYz",                                     // not of this naming
      ".other.png." + std::to_string(gone) + ".aB3xYz",       // another target's
      ".shot.png." + std::to_string(gone) + ".aB3xY",         // not six letters
      "notes.txt"};
  for (const std::string& name : kept) std::ofstream(Dir / name) << "x";
  std::ofstream(Dir / dead) << "x";
  ReplaceFileText(Target.string(), "new");
  std::set<std::string> expected = kept;
  expected.insert("shot.png");
  EXPECT_EQ(Entries(), expected);
  EXPECT_EQ(Contents(), "new");
}

}  // namespace
