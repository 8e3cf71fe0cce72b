// Renaming an entry of a host key table: only the exact old name, letter case included, takes the
// new name (i686: an entry holds its name as a 32-bit pointer).
#include <cstdint>

#include <gtest/gtest.h>

#include "plugin/host/model/host_key_tables.h"

using namespace kvl::host;

namespace {

HostWord wordOf(const char* p) { return static_cast<HostWord>(reinterpret_cast<std::uintptr_t>(p)); }

TEST(KeyAliasRename, OnlyTheExactOldNameIsRenamed) {
  static const char kHostName[] = "WheelInertia";
  static const char kNewName[] = "ShiftLatency_QZR";
  struct Case {
    const char* oldName;
    bool renamed;
  };
  const Case cases[] = {{"WheelInertia", true}, {"wheelinertia", false}, {"WHEELINERTIA", false}, {"WheelInertiA", false}};
  for (const Case& c : cases) {
    HostKeyEntry entry{wordOf(kHostName), 0, 17, 0};
    EXPECT_EQ(KeyAliasTable::rename(entry, c.oldName, kNewName), c.renamed) << c.oldName;
    EXPECT_EQ(entry.name, wordOf(c.renamed ? kNewName : kHostName)) << c.oldName;
    EXPECT_EQ(entry.field, 17) << c.oldName;
  }
}

}  // namespace
