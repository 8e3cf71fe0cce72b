// The main function of every test program.
//
// On Windows the test framework starts a thread, never ended, that watches for the end of each
// thread that first takes a per-thread record (a scoped trace, a failure). A program that runs a
// single test would start it during the test and exit at once, while that thread may still be
// starting; Wine's process exit crashes on a thread caught in its start. So the main thread takes
// its record before the tests, and the program goes on only once the new thread has started.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

// The threads that have started (run the loader's thread attach), by id, and a signal for each.
constexpr int kRecordedStarts = 64;
std::atomic<DWORD> startedThreads[kRecordedStarts];
std::atomic<int> startCount{0};
std::atomic<HANDLE> threadStarted{nullptr};

void NTAPI onThreadStart(PVOID, DWORD reason, PVOID) {
  if (reason != DLL_THREAD_ATTACH) return;
  const int slot = startCount.fetch_add(1);
  if (slot < kRecordedStarts) startedThreads[slot].store(GetCurrentThreadId());
  if (HANDLE signal = threadStarted.load()) SetEvent(signal);
}

// Called on each new thread at its start, as the loader calls a library's thread attach.
__attribute__((section(".CRT$XLY"), used)) const PIMAGE_TLS_CALLBACK threadStartCallback = onThreadStart;

bool hasStarted(DWORD id) {
  const int n = std::min(startCount.load(), kRecordedStarts);
  for (int i = 0; i < n; ++i) {
    if (startedThreads[i].load() == id) return true;
  }
  return false;
}

// The ids of this process's other threads, or nothing when they cannot be listed.
std::vector<DWORD> otherThreads() {
  std::vector<DWORD> ids;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return ids;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == GetCurrentProcessId() && entry.th32ThreadID != GetCurrentThreadId()) {
      ids.push_back(entry.th32ThreadID);
    }
  }
  CloseHandle(snapshot);
  return ids;
}

// Takes the main thread's per-thread record and waits until each thread that started with it has
// started or ended.
void startTheFrameworkWatcher() {
  threadStarted.store(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  const std::vector<DWORD> before = otherThreads();
  { ::testing::ScopedTrace first(__FILE__, __LINE__, "the main thread's first record"); }
  for (DWORD id : otherThreads()) {
    if (std::find(before.begin(), before.end(), id) != before.end()) continue;
    HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, id);
    if (thread == nullptr) continue;  // already ended
    HANDLE waits[2] = {threadStarted.load(), thread};
    while (!hasStarted(id) && waits[0] != nullptr) {
      if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) break;  // ended
    }
    CloseHandle(thread);
  }
}

}  // namespace
#endif

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
#ifdef _WIN32
  startTheFrameworkWatcher();
#endif
  return RUN_ALL_TESTS();
}
