/*
 * Checks the stamp that says whether stored font matches may still be used. A stamp records the
 * font library, the loader's cache, some environment variables, and the configuration, folders and
 * font files behind the matches; Holds then compares that record with the present state. Each test
 * builds a small world of its own in a temporary folder, takes a stamp of it and inspects it, or
 * changes one thing and expects the stamp to fail. The files hold dummy text, as only their
 * identity matters here.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ScopedVariable.h"
#include "TempFolder.h"
#include "platform/graphics/text/internal/cache/FontMatchStamp.h"

using namespace sc;

namespace {

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Sets both the access and the modification time. A failed assertion leaves only this helper, so
// the calling test goes on and is marked as failed.
void SetTime(const std::string& path, time_t seconds) {
  const timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// A configuration, a font folder, a font file, a fontconfig library and a
// loader cache of their own, all last changed long ago (file times are
// coarser than the test is quick), and a home with no user configuration.
struct TFontWorld {
  // Must stay the first member: the home variable and the paths below are built from it, and it is
  // destroyed after them.
  TTempFolder Dir;
  TScopedVariable Home{"HOME", Dir / "home"};
  // Unset, so the user's configuration is looked for in ".config" below the home folder. These
  // variables are cleared so that the settings of whoever runs the tests cannot change the result.
  TScopedVariable ConfigHome{"XDG_CONFIG_HOME", std::nullopt};
  TScopedVariable ConfigFile{"FONTCONFIG_FILE", std::nullopt};
  TScopedVariable LibraryPath{"LD_LIBRARY_PATH", std::nullopt};
  TScopedVariable Preload{"LD_PRELOAD", std::nullopt};
  // Lists the folder conf.d next to the files. The folder "conf" is left out on purpose of the
  // list, as the stamp has to add it by itself.
  std::vector<std::string> ConfigFiles{Dir / "conf/fonts.conf", Dir / "conf/conf.d", Dir / "conf/conf.d/10-a.conf"};
  std::vector<std::string> FontFolders{Dir / "fonts"};
  std::vector<std::string> FontFiles{Dir / "fonts/a.ttf"};

  TFontWorld() {
    // Parents come before their children, because mkdir makes only one level.
    for (const char* folder : {"home", "conf", "conf/conf.d", "fonts"}) mkdir((Dir / folder).c_str(), 0700);
    WriteFile(Dir / "conf/fonts.conf", "<fontconfig/>");
    WriteFile(Dir / "conf/conf.d/10-a.conf", "<fontconfig/>");
    WriteFile(Dir / "fonts/a.ttf", "not really a font");
    WriteFile(Dir / "libfontconfig.so.1", "not really a library");
    WriteFile(Dir / "ld.so.cache", "not really a cache");
    // Comes after the last write, since creating a file also renews the modification time of its
    // folder.
    for (const char* path : {"home", "conf/fonts.conf", "conf/conf.d/10-a.conf", "conf/conf.d", "conf", "fonts/a.ttf", "fonts",
                             "libfontconfig.so.1", "ld.so.cache"})
      SetTime(Dir / path, 1'000'000'000);
  }
  // Looks at the files anew on each call, so a later call describes them as they are then.
  TFontMatchStamp::TLibrary Library() const {
    return {TFileIdentity::Look(Dir / "libfontconfig.so.1").value(), TFileIdentity::Look(Dir / "ld.so.cache").value()};
  }
  std::optional<TFontMatchStamp> Take() const { return TFontMatchStamp::Take(Library(), ConfigFiles, FontFolders, FontFiles); }
};

// The first entry with this path decides. A path that was not recorded at all gives false,
// whatever kind was asked for.
bool Recorded(const TFontMatchStamp& stamp, const std::string& path, TFontMatchStamp::TKind kind) {
  for (const TFontMatchStamp::TPath& p : stamp.Paths)
    if (p.Path == path) return p.Kind == kind;
  return false;
}

}  // namespace

TEST(FontMatchStamp, RecordsTheConfigurationItsFoldersTheUserPlacesAndTheFonts) {
  TFontWorld world;
  const std::optional<TFontMatchStamp> stamp = world.Take();
  ASSERT_TRUE(stamp);
  using enum TFontMatchStamp::TKind;
  const std::string& dir = world.Dir.Path();
  EXPECT_TRUE(Recorded(*stamp, dir + "/conf/fonts.conf", File));
  EXPECT_TRUE(Recorded(*stamp, dir + "/conf", Folder));  // holds fonts.conf
  EXPECT_TRUE(Recorded(*stamp, dir + "/conf/conf.d", Folder));
  EXPECT_TRUE(Recorded(*stamp, dir + "/fonts", Folder));
  EXPECT_TRUE(Recorded(*stamp, dir + "/fonts/a.ttf", File));
  // These places do not exist in this world. They are recorded as absent so that creating one of
  // them later is noticed.
  for (const char* user : {"/home/.config/fontconfig", "/home/.config/fontconfig/fonts.conf",
                           "/home/.config/fontconfig/conf.d", "/home/.fonts.conf", "/home/.fonts.conf.d"})
    EXPECT_TRUE(Recorded(*stamp, dir + user, Absent)) << user;
  ASSERT_EQ(stamp->Environment.size(), TFontMatchStamp::VariableNames.size());
  // The entries follow the order of VariableNames, where HOME has index 3 and FONTCONFIG_FILE
  // index 0.
  EXPECT_EQ(stamp->Environment[3].Name, "HOME");
  EXPECT_EQ(stamp->Environment[3].Value, dir + "/home");
  EXPECT_EQ(stamp->Environment[0].Value, std::nullopt);  // FONTCONFIG_FILE unset
  EXPECT_EQ(stamp->Library, world.Library());
  EXPECT_TRUE(stamp->Holds());
}

TEST(FontMatchStamp, AnyChangeToWhatTheMatchesCameFromBreaksIt) {
  using TChange = std::function<void(const TTempFolder&)>;
  const struct {
    const char* What;
    // Each change touches one thing. The variables that some of them set are all held by
    // TFontWorld as well, so a new case with another variable needs a member there too.
    // XDG_CONFIG_HOME set to its default folder still counts as a change, because the stamp
    // compares values and not what they lead to.
    TChange Make;
  } cases[] = {
      {"a configuration file touched", [](auto& d) { SetTime(d / "conf/fonts.conf", 1'000'000'001); }},
      {"a configuration file rewritten", [](auto& d) { WriteFile(d / "conf/conf.d/10-a.conf", "<fontconfig></fontconfig>"); }},
      {"a configuration file added", [](auto& d) { WriteFile(d / "conf/conf.d/20-b.conf", "<fontconfig/>"); }},
      {"a font added to a font folder", [](auto& d) { WriteFile(d / "fonts/b.ttf", "x"); }},
      {"a font folder's time changed", [](auto& d) { SetTime(d / "fonts", 1'000'000'002); }},
      {"the matched font removed", [](auto& d) { unlink((d / "fonts/a.ttf").c_str()); }},
      {"the matched font replaced by a folder",
       [](auto& d) {
         // The name has to be free first, as mkdir fails on an existing file.
         unlink((d / "fonts/a.ttf").c_str());
         mkdir((d / "fonts/a.ttf").c_str(), 0700);
       }},
      {"the matched font replaced by a FIFO",
       [](auto& d) {
         unlink((d / "fonts/a.ttf").c_str());
         mkfifo((d / "fonts/a.ttf").c_str(), 0600);
       }},
      {"a user configuration made",
       [](auto& d) {
         // An empty folder is enough to break the stamp: the path was recorded as absent and now
         // exists.
         mkdir((d / "home/.config").c_str(), 0700);
         mkdir((d / "home/.config/fontconfig").c_str(), 0700);
       }},
      {"a ~/.fonts.conf made", [](auto& d) { WriteFile(d / "home/.fonts.conf", "<fontconfig/>"); }},
      {"FONTCONFIG_FILE set", [](auto& d) { setenv("FONTCONFIG_FILE", (d / "conf/fonts.conf").c_str(), 1); }},
      {"XDG_CONFIG_HOME set to what it stood for", [](auto& d) { setenv("XDG_CONFIG_HOME", (d / "home/.config").c_str(), 1); }},
      {"HOME changed", [](auto& d) { setenv("HOME", d.Path().c_str(), 1); }},
      {"fontconfig's library replaced", [](auto& d) { WriteFile(d / "libfontconfig.so.1", "another library"); }},
      {"fontconfig's library removed", [](auto& d) { unlink((d / "libfontconfig.so.1").c_str()); }},
      {"the loader's cache rebuilt", [](auto& d) { SetTime(d / "ld.so.cache", 1'000'000'003); }},
      {"LD_LIBRARY_PATH set", [](auto& d) { setenv("LD_LIBRARY_PATH", d.Path().c_str(), 1); }},
      {"LD_PRELOAD set", [](auto& d) { setenv("LD_PRELOAD", (d / "libfontconfig.so.1").c_str(), 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // A new world for each case, so no change carries over into the next.
    TFontWorld world;
    const std::optional<TFontMatchStamp> stamp = world.Take();
    ASSERT_TRUE(stamp);
    // The stamp must hold before the change, or its failure afterwards would prove nothing.
    ASSERT_TRUE(stamp->Holds());
    c.Make(world.Dir);
    EXPECT_FALSE(stamp->Holds());
  }
}

TEST(FontMatchStamp, IsNotTakenOfWhatCannotBeRecorded) {
  TFontWorld world;
  // Used below both as a font and as a configuration file, since a FIFO has no identity that could
  // be compared later.
  mkfifo((world.Dir / "conf/fifo.conf").c_str(), 0600);
  const struct {
    const char* What;
    // Each case replaces one of the two lists and keeps the other valid, so the refusal can be
    // traced to that list.
    std::vector<std::string> ConfigFiles, FontFiles;
  } cases[] = {
      {"a font that is a folder", world.ConfigFiles, {world.Dir / "fonts"}},
      {"a font that is missing", world.ConfigFiles, {world.Dir / "fonts/none.ttf"}},
      {"a font that is a FIFO", world.ConfigFiles, {world.Dir / "conf/fifo.conf"}},
      {"a configuration file that is a FIFO", {world.Dir / "conf/fifo.conf"}, world.FontFiles},
      {"a relative path", {"conf/fonts.conf"}, world.FontFiles},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(TFontMatchStamp::Take(world.Library(), c.ConfigFiles, world.FontFolders, c.FontFiles)) << c.What;
  // Configuration files and fonts differ here: a missing configuration file may appear later and
  // is worth recording, while a match to a missing font is of no use.
  EXPECT_TRUE(TFontMatchStamp::Take(world.Library(), {world.Dir / "conf/none.conf"}, world.FontFolders, world.FontFiles))
      << "a configuration file that is absent is recorded as absent";
  TFontMatchStamp::TLibrary folder = world.Library();
  // The identity itself is valid but names a folder, and the library has to be a regular file.
  folder.File = TFileIdentity::Look(world.Dir / "fonts").value();
  EXPECT_FALSE(TFontMatchStamp::Take(folder, world.ConfigFiles, world.FontFolders, world.FontFiles))
      << "a library that is not a regular file";
  TFontMatchStamp::TLibrary noCache = world.Library();
  // Only the path is given, which is how an absent file is described.
  noCache.LoaderCache = {world.Dir / "none.cache"};
  const std::optional<TFontMatchStamp> stamp = TFontMatchStamp::Take(noCache, world.ConfigFiles, world.FontFolders, world.FontFiles);
  ASSERT_TRUE(stamp) << "a loader cache that is absent is recorded as absent";
  // The loader cache is still absent at this point, so the recorded state and the present one
  // agree.
  EXPECT_TRUE(stamp->Holds());
}
