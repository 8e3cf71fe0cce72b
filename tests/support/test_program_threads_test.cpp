// A test program is started once per test and ends right after it. A thread the test framework
// started during the test may still be starting when the program ends, which Wine's process exit
// does not survive; so a scoped trace, the per-thread record the tests take, starts no thread.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

namespace {

int threadsOfThisProcess() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  int count = 0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  }
  CloseHandle(snapshot);
  return count;
}

TEST(TestProgramThreads, AScopedTraceInATestStartsNoThread) {
  const int before = threadsOfThisProcess();
  ASSERT_GE(before, 1);
  {
    SCOPED_TRACE("a scope");
  }
  EXPECT_EQ(threadsOfThisProcess(), before);
}

}  // namespace
