#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "TempFolder.h"
#include "platform/graphics/system/internal/FileIdentity.h"

using namespace sc;

TEST(FileIdentity, FolderOfAnAbsolutePath) {
  const struct {
    const char* Path;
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
  ASSERT_EQ(std::rename((dir / "new").c_str(), (dir / "file").c_str()), 0);
  EXPECT_NE(TFileIdentity::Look(dir / "file"), before);
}
