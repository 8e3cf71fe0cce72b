/*
 * Tests PatchGroup against real memory: each test commits a zero-filled read-write page, and each
 * MemoryPatch writes the four bytes of kBytes at a site in it. Reading the page back checks the
 * status rule, what applyAll returns, a disabled group, bytes changed after applying, reverting,
 * and what a destroyed group leaves behind.
 */
#include <windows.h>

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "plugin/host/binding/patch_group.h"

using kvl::PatchGroup;
using kvl::host::MemoryPatch;

namespace {

struct Page {
  unsigned char* base = static_cast<unsigned char*>(
      VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
  ~Page() { VirtualFree(base, 0, MEM_RELEASE); }
};

const unsigned char kBytes[] = {1, 2, 3, 4};

std::shared_ptr<MemoryPatch> patchAt(void* site) {
  return std::make_shared<MemoryPatch>(site, kBytes, 4);
}

// A site that can never be written or read.
unsigned char* faultingSite() {
  // Reserved but never committed and marked no-access, so any read or write there faults; being
  // static, one reservation serves every case and is never released.
  static auto* reserved = static_cast<unsigned char*>(VirtualAlloc(nullptr, 65536, MEM_RESERVE, PAGE_NOACCESS));
  return reserved;
}

}  // namespace

TEST(PatchGroup, StatusRule) {
  // A set text wins; no patches is Missing; a group not applied, or with any failing patch, is
  // Failed; otherwise Applied. applyAll returns true only when every patch applied, whether or not
  // a text is set.
  struct Case {
    const char* name;
    int goodPatches;
    bool faultingPatch;
    const char* text;
    bool apply;
    const char* expectedStatus;
    bool expectedApplyResult;
  } cases[] = {
      {"empty group", 0, false, "", true, "Missing", false},
      {"empty group with a text", 0, false, "Disabled", true, "Disabled", false},
      {"all applied", 3, false, "", true, "Applied", true},
      {"text wins over applied", 2, false, "Disabled (Durability <= 1).", true, "Disabled (Durability <= 1).", true},
      {"not yet applied", 2, false, "", false, "Failed", false},
      {"one failing patch", 2, true, "", true, "Failed", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Page page;
    PatchGroup group("Game Stuff", 0);
    for (int i = 0; i < c.goodPatches; ++i) {
      // The faulting patch goes in before the second good one, so a group of two good patches
      // holds three, with the failure in the middle.
      if (c.faultingPatch && i == 1) group.add(patchAt(faultingSite()));
      group.add(patchAt(page.base + 16 * i));
    }
    if (*c.text) group.setText(c.text);
    bool result = false;
    if (c.apply) result = group.applyAll();
    EXPECT_EQ(result, c.apply ? c.expectedApplyResult : false);
    EXPECT_EQ(group.status(), c.expectedStatus);
    // Patches after a failing one are still applied.
    for (int i = 0; i < c.goodPatches && c.apply; ++i) {
      EXPECT_EQ(std::memcmp(page.base + 16 * i, kBytes, 4), 0) << "patch " << i;
    }
  }
}

TEST(PatchGroup, DisabledGroupNeitherAppliesNorCounts) {
  Page page;
  PatchGroup group("Center Menu", 0);
  group.add(patchAt(page.base));
  group.setEnabled(false);
  EXPECT_FALSE(group.applyAll());
  // The page is committed zero-filled, so a zero here shows that nothing was written.
  EXPECT_EQ(page.base[0], 0);
  EXPECT_FALSE(group.allApplied());
  EXPECT_FALSE(group.revertAll());
}

TEST(PatchGroup, ThirdPartyChangeShowsAsFailed) {
  Page page;
  PatchGroup group("Quazirra", 2);
  group.add(patchAt(page.base)).add(patchAt(page.base + 4));  // neighbouring sites
  ASSERT_TRUE(group.applyAll());
  EXPECT_EQ(group.status(), "Applied");
  // Byte 5 lies inside the second patch, which covers offsets 4 to 7, so status reads the sites
  // again on each call instead of keeping the apply result.
  page.base[5] = 0xCC;
  EXPECT_EQ(group.status(), "Failed");
  EXPECT_FALSE(group.allApplied());
}

TEST(PatchGroup, RevertAllRestoresTheHostBytes) {
  Page page;
  // The sites hold 0x90 first, so restored bytes can be told apart from the zero-filled page.
  std::memset(page.base, 0x90, 8);
  PatchGroup group("Load Data", 0);
  group.add(patchAt(page.base)).add(patchAt(page.base + 4));
  ASSERT_TRUE(group.applyAll());
  EXPECT_TRUE(group.revertAll());
  for (int i = 0; i < 8; ++i) EXPECT_EQ(page.base[i], 0x90);
}

TEST(PatchGroup, DestroyingAGroupLeavesTheHostPatched) {
  Page page;
  {
    auto group = std::make_shared<PatchGroup>("Sound", 0);
    group->add(patchAt(page.base));
    group->applyAll();
  }
  EXPECT_EQ(std::memcmp(page.base, kBytes, 4), 0);
}
