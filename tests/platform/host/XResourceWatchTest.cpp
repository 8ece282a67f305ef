#include "platform/host/XResourceWatch.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/ScreenScale.h"
#include "platform/host/internal/XLibrary.h"

// Last: its macros (None, Bool) would rename names in the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

extern char** environ;

using namespace sc;

namespace {

// The toolkit declares Xlib's few types itself; they must be Xlib's.
static_assert(sizeof(TXEvent) == sizeof(XEvent));
static_assert(offsetof(TXEvent, Property.Window) == offsetof(XEvent, xproperty.window));
static_assert(offsetof(TXEvent, Property.Atom) == offsetof(XEvent, xproperty.atom));
static_assert(offsetof(TXEvent, Property.State) == offsetof(XEvent, xproperty.state));
static_assert(XPropertyNotify == PropertyNotify && XPropertyChangeMask == PropertyChangeMask);
static_assert(XAtomString == XA_STRING && XSuccess == Success);

// Starts a program found on PATH; 0 when it did not start.
pid_t Spawn(std::vector<std::string> Args, const posix_spawn_file_actions_t* Actions = nullptr) {
  std::vector<char*> argv;
  for (std::string& a : Args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  return posix_spawnp(&pid, argv[0], Actions, nullptr, argv.data(), environ) == 0 ? pid : 0;
}

// Runs a program found on PATH; its exit status, -1 when it did not run.
int RunProgram(std::vector<std::string> Args) {
  const pid_t pid = Spawn(std::move(Args));
  if (!pid) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool Installed(const char* Program) {
  return RunProgram({"sh", "-c", std::string("command -v ") + Program + " >/dev/null"}) == 0;
}

// A private X server for the test, on a display it picks itself; kept as
// it is when its last client leaves, so that xprop's settings stay.
class XResourceWatchTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!Installed("Xvfb") || !Installed("xprop")) GTEST_SKIP() << "needs Xvfb and xprop";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    Server = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-noreset", "-nolisten", "tcp", "-screen", "0",
                    "64x64x24"},
                   &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    ASSERT_NE(Server, 0);
    std::string number;
    char c = 0;
    pollfd ready{fds[0], POLLIN, 0};
    while (poll(&ready, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb gave no display";
    if (const char* old = std::getenv("DISPLAY")) OldDisplay = old;
    setenv("DISPLAY", (":" + number).c_str(), 1);
  }
  void TearDown() override {
    StopServer();
    if (OldDisplay)
      setenv("DISPLAY", OldDisplay->c_str(), 1);
    else
      unsetenv("DISPLAY");
  }
  void StopServer() {
    if (Server <= 0) return;
    kill(Server, SIGKILL);
    waitpid(Server, nullptr, 0);
    Server = 0;
  }

  static void SetResources(const std::string& Text) {
    ASSERT_EQ(RunProgram({"xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER", Text}), 0);
  }
  static void RemoveResources() { ASSERT_EQ(RunProgram({"xprop", "-root", "-remove", "RESOURCE_MANAGER"}), 0); }

  // What Changed() says once the connection turns readable, as a caller's
  // loop would see it; none after a few seconds of nothing.
  static std::optional<std::string> NextChange(TXResourceWatch& Watch) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Watch.Fd() >= 0 && std::chrono::steady_clock::now() < end) {
      pollfd ready{Watch.Fd(), POLLIN, 0};
      if (poll(&ready, 1, 100) <= 0) continue;
      if (std::optional<std::string> changed = Watch.Changed()) return changed;
    }
    return std::nullopt;
  }

  pid_t Server = 0;
  std::optional<std::string> OldDisplay;
};

const std::string Dpi192 = "Xft.dpi:\t192\nXft.antialias:\t1\n";
const std::string Dpi144 = "Xft.dpi:\t144\n";

TEST_F(XResourceWatchTest, HearsTheResourcesChange) {
  SetResources(Dpi144);
  TXResourceWatch watch;
  ASSERT_GE(watch.Fd(), 0);
  EXPECT_EQ(watch.Resources(), Dpi144);
  EXPECT_EQ(watch.Changed(), std::nullopt);

  SetResources(Dpi192);
  EXPECT_EQ(NextChange(watch), Dpi192);
  EXPECT_EQ(ScaleFromXftDpi(watch.Resources()), 2.0);

  // The same text again is no change.
  SetResources(Dpi192);
  pollfd ready{watch.Fd(), POLLIN, 0};
  ASSERT_EQ(poll(&ready, 1, 10000), 1);
  EXPECT_EQ(watch.Changed(), std::nullopt);
  SetResources(Dpi144);
  EXPECT_EQ(NextChange(watch), Dpi144);

  RemoveResources();
  EXPECT_EQ(NextChange(watch), "");
}

TEST_F(XResourceWatchTest, LetsGoWhenTheServerGoesAway) {
  TXResourceWatch watch;
  ASSERT_GE(watch.Fd(), 0);
  StopServer();
  // Xlib alone would end the process here.
  EXPECT_EQ(NextChange(watch), std::nullopt);
  EXPECT_EQ(watch.Fd(), -1);
  EXPECT_EQ(watch.Changed(), std::nullopt);
}

TEST_F(XResourceWatchTest, ReadsTheResourcesOfAnOpenConnection) {
  SetResources(Dpi192);
  // The connection a window would have made, through the library it loaded.
  void* x11 = dlopen("libX11.so.6", RTLD_NOW);
  ASSERT_NE(x11, nullptr);
  auto open = reinterpret_cast<Display* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
  auto close = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XCloseDisplay"));
  Display* display = open(nullptr);
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(ReadXResources(display), Dpi192);
  close(display);
  dlclose(x11);
}

TEST(XResourceWatchWithoutDisplayTest, IsInactive) {
  std::optional<std::string> old;
  if (const char* display = std::getenv("DISPLAY")) old = display;
  unsetenv("DISPLAY");
  TXResourceWatch watch;
  EXPECT_EQ(watch.Fd(), -1);
  EXPECT_EQ(watch.Changed(), std::nullopt);
  EXPECT_EQ(watch.Resources(), "");
  if (old) setenv("DISPLAY", old->c_str(), 1);
}

}  // namespace
