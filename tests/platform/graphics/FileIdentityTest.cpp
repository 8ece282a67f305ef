/*
 * Checks how a path is reduced to a record of what it names, so that a later look can tell whether
 * the file is still the same one. The tests make real files in a temporary folder, look at them,
 * change them and look again. Files and folders give a full record, an absent path gives its kind
 * alone, and other kinds give no record.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "platform/graphics/system/internal/FileIdentity.h"

using namespace sc;

TEST(FileIdentity, FolderOfAnAbsolutePath) {
  const struct {
    const char* Path;
    // The path is cut at its last slash as plain text, so "/usr/lib/" gives "/usr/lib". A name
    // without a slash gives the root.
    const char* Folder;
  } cases[] = {{"/usr/lib/libfoo.so", "/usr/lib"}, {"/usr/lib/", "/usr/lib"}, {"/top", "/"}, {"/", "/"}, {"bare", "/"}};
  for (const auto& c : cases) EXPECT_EQ(FolderOf(c.Path), c.Folder) << c.Path;
}

TEST(FileIdentity, SaysWhatAPathNames) {
  TTempFolder dir;
  std::ofstream(dir / "file") << "four";
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  using enum TFileIdentity::TKind;
  const std::optional<TFileIdentity> file = TFileIdentity::Look(dir / "file");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Kind, File);
  EXPECT_EQ(file->Size, 4u);
  EXPECT_EQ(TFileIdentity::Look(dir.Path())->Kind, Folder);
  // Absent, also below a file: only the kind.
  EXPECT_EQ(TFileIdentity::Look(dir / "none"), (TFileIdentity{dir / "none"}));
  EXPECT_EQ(TFileIdentity::Look(dir / "file/below"), (TFileIdentity{dir / "file/below"}));
  // Neither a file nor a folder: nothing that could be compared later.
  EXPECT_FALSE(TFileIdentity::Look(dir / "pipe"));
}

TEST(FileIdentity, ChangesWhenTheFileIsReplaced) {
  TTempFolder dir;
  std::ofstream(dir / "file") << "four";
  const std::optional<TFileIdentity> before = TFileIdentity::Look(dir / "file");
  EXPECT_EQ(TFileIdentity::Look(dir / "file"), before);
  std::ofstream(dir / "new") << "other";
  // The rename puts a different file of 5 bytes under the name that held 4.
  ASSERT_EQ(std::rename((dir / "new").c_str(), (dir / "file").c_str()), 0);
  EXPECT_NE(TFileIdentity::Look(dir / "file"), before);
}

// Same inode, same size, the modification time put back: only the change
// time tells the rewrite.
TEST(FileIdentity, ChangesWhenRewrittenInPlaceWithItsTimeRestored) {
  TTempFolder dir;
  std::ofstream(dir / "file") << "four";
  const timespec old[2] = {{1'000'000'000, 5}, {1'000'000'000, 5}};
  ASSERT_EQ(utimensat(AT_FDCWD, (dir / "file").c_str(), old, 0), 0);
  const std::optional<TFileIdentity> before = TFileIdentity::Look(dir / "file");
  ASSERT_TRUE(before);
  usleep(20'000);  // past the file system's time granularity
  // Opening for both reading and writing does not truncate, so the same file keeps its 4 bytes.
  std::fstream(dir / "file", std::ios::in | std::ios::out) << "FOUR";
  ASSERT_EQ(utimensat(AT_FDCWD, (dir / "file").c_str(), old, 0), 0);
  const std::optional<TFileIdentity> after = TFileIdentity::Look(dir / "file");
  ASSERT_TRUE(after);
  // Shows that everything else recorded about the contents is equal, so the difference below rests
  // on the change time.
  EXPECT_EQ(std::tie(after->Inode, after->Size, after->Seconds, after->Nanoseconds),
            std::tie(before->Inode, before->Size, before->Seconds, before->Nanoseconds));
  EXPECT_NE(after, before);
}
