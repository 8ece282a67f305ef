#pragma once
#include <optional>
#include <string>

namespace sc {

// Hears the X server's resource database (RESOURCE_MANAGER on the root
// window, where the desktop keeps Xft.dpi) change while the program runs,
// on a connection of its own so that it needs nothing from the window's.
// Inactive, and quiet, without an X display or the X library; it goes
// inactive when the server goes away.
class TXResourceWatch {
public:
  TXResourceWatch();
  ~TXResourceWatch();
  TXResourceWatch(const TXResourceWatch&) = delete;
  TXResourceWatch& operator=(const TXResourceWatch&) = delete;

  // The connection to wait on for readability; -1 when inactive. Asked
  // again after Changed(), which may end the watch.
  int Fd() const { return FFd; }
  // The database as last read: at start, then at each change; empty when
  // the server has none.
  const std::string& Resources() const { return FResources; }
  // Takes what the server has sent without waiting; the new database when
  // it differs from the one last read (empty when it was removed).
  std::optional<std::string> Changed();

private:
  bool Drain();
  std::string ReadSettled();
  std::string ReadResources();
  bool ServerGone() const;
  void Lose();

  void* FDisplay = nullptr;
  int FFd = -1;
  unsigned long FRoot = 0;
  unsigned long FProperty = 0;
  std::string FResources;
};

}  // namespace sc
