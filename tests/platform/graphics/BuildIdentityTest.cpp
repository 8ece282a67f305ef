#include <elf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/graphics/system/internal/BuildIdentity.h"

using namespace sc;

namespace {

// One note as the linker lays it out: header, name and description, each
// padded to four bytes.
std::string Note(std::uint32_t type, const std::string& name, const std::string& desc) {
  const std::uint32_t header[3] = {static_cast<std::uint32_t>(name.size()), static_cast<std::uint32_t>(desc.size()),
                                   type};
  std::string note(reinterpret_cast<const char*>(header), sizeof header);
  note += name + std::string((4 - name.size() % 4) % 4, '\0');
  note += desc + std::string((4 - desc.size() % 4) % 4, '\0');
  return note;
}

std::string IdIn(const std::string& notes) {
  return BuildIdInNotes(reinterpret_cast<const unsigned char*>(notes.data()), notes.size());
}

}  // namespace

TEST(BuildIdentity, FoundInTheNotes) {
  const std::string id("\x01\xab\xff\x00\x10", 5);
  const std::string abi = Note(NT_GNU_ABI_TAG, std::string("GNU\0", 4), std::string(16, '\0'));
  const std::string build = Note(NT_GNU_BUILD_ID, std::string("GNU\0", 4), id);
  const struct {
    const char* What;
    std::string Notes;
    std::string Id;
  } cases[] = {
      {"alone", build, "01abff0010"},
      {"after another note", abi + build, "01abff0010"},
      {"another owner's", Note(NT_GNU_BUILD_ID, std::string("XYZ\0", 4), id), ""},
      {"none", abi, ""},
      {"nothing", "", ""},
      {"cut short", build.substr(0, build.size() - 4), ""},
      {"a description longer than the segment", Note(NT_GNU_BUILD_ID, std::string("GNU\0", 4), id).substr(0, 14), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(IdIn(c.Notes), c.Id) << c.What;
  // A size beyond what is left stops the walk instead of reading past it.
  std::string lying = build;
  const std::uint32_t huge = 0xFFFFFFF0u;
  std::memcpy(lying.data() + 4, &huge, 4);
  EXPECT_EQ(IdIn(lying), "");
}

// This program was linked with a build id: it is what the caches are stamped with.
TEST(BuildIdentity, NamesThisBuild) {
  const std::string& identity = BuildIdentity();
  ASSERT_TRUE(identity.starts_with("build-id ")) << identity;
  EXPECT_GE(identity.size(), std::string("build-id ").size() + 16);
  EXPECT_EQ(&BuildIdentity(), &identity);
}
