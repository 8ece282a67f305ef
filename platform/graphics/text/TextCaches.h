#pragma once

namespace sc {

// The text caches kept across runs ($XDG_CACHE_HOME/stepcontrols, else
// ~/.cache/stepcontrols): the fonts found for each name (font-matches) and
// the faces measured and lines shaped and inked (lines). Only caches: a
// program draws the same pixels with them, without them, or when they cannot
// be read or written. Both are stamped with the build that wrote them.
class TTextCaches {
public:
  // On unless the environment variable STEPCONTROLS_NO_CACHE is set to
  // anything but empty or "0", or SetEnabled(false) was called. Switched off,
  // nothing is read from or written to the cache folder from then on.
  static bool Enabled();
  static void SetEnabled(bool Enabled);
  // Writes what this process added since the last save, if anything. The
  // application calls it after its first paint, when its loop ends and when
  // it is destroyed; a program without one calls it when it likes. Never
  // fails: a cache that cannot be written is left as it was.
  static void Save();
};

}  // namespace sc
