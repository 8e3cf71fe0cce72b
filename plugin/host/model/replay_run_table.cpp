/*
 * Run-length replay logic over caller-owned ReplayCounters. recordStep extends or starts runs
 * while recording, and playFrame steps through them while playing. loadRuns and saveRuns copy the
 * raw 12-byte runs to and from replay buffers. An entry with zero frames after the current run
 * marks the end of the table.
 */
#include "plugin/host/model/replay_run_table.h"

#include <algorithm>
#include <cstring>

namespace kvl::host {

bool sameControlRecord(const std::uint8_t* a, const std::uint8_t* b, std::uint32_t hostCounter) noexcept {
  if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2] || a[8] != b[8]) return false;
  // Example: with counter 7 only bytes 0, 1, 2 and 8 decide, while with counter 10 bytes 3..7 must
  // match too.
  return hostCounter % 5 != 0 || std::memcmp(a + 3, b + 3, 5) == 0;
}

ReplayRunTable& ReplayRunTable::instance() {
  static ReplayRunTable table;
  return table;
}

bool ReplayRunTable::recordStep(ReplayCounters& c, const std::uint8_t* control, std::uint32_t hostCounter,
                                std::int32_t& started) {
  if (c.mode != 0) return false;
  // A last run outside 0..kMaxRuns-1 restarts recording at run 0.
  if (c.lastRun < 0 || c.lastRun >= kMaxRuns) c.lastRun = 0;
  const auto a = static_cast<std::size_t>(c.lastRun);
  // Makes sure both the current entry and the one after it exist, since that next entry is either
  // the new run or the terminator.
  if (runs_.size() < a + 2) runs_.resize(a + 2, ReplayRun{});

  ReplayRun& run = runs_[a];
  // Zero frames means the run is empty, for example after restart. The record is written here, the
  // next entry is zeroed as the terminator, and a start at `a` is reported.
  if (run.frames == 0) {
    std::memcpy(run.control, control, kControlRecordSize);
    run.frames = 1;
    runs_[a + 1].frames = 0;
    started = static_cast<std::int32_t>(a);
  } else if (run.frames < kMaxRunFrames && sameControlRecord(run.control, control, hostCounter)) {
    ++run.frames;
  } else {
    c.lastRun = static_cast<std::int32_t>(a + 1);
    ReplayRun& next = runs_[a + 1];
    std::memcpy(next.control, control, kControlRecordSize);
    next.frames = 1;
    started = c.lastRun;
  }
  // Each recorded frame advances both counters, and the play run follows the last run.
  ++c.tickCount;
  ++c.recordedFrames;
  c.playRun = c.lastRun;
  return true;
}

const ReplayRun* ReplayRunTable::playRun(const ReplayCounters& c) const noexcept {
  if (c.playRun < 0 || static_cast<std::size_t>(c.playRun) >= runs_.size()) return nullptr;
  return &runs_[static_cast<std::size_t>(c.playRun)];
}

PlayResult ReplayRunTable::playFrame(ReplayCounters& c, bool& frameTwo) const noexcept {
  frameTwo = false;
  if (c.mode != 2) return PlayResult::notPlaying;
  const ReplayRun* run = playRun(c);
  if (run == nullptr) return PlayResult::end;
  // frameInRun counts from 1 up to frames. For a 3-frame run it goes 1→2, setting frameTwo, then
  // 3. The next call moves on to the following run.
  if (c.frameInRun < run->frames) {
    ++c.tickCount;
    ++c.frameInRun;
    frameTwo = c.frameInRun == 2;
    return PlayResult::played;
  }
  // Moving to the next run counts as a played frame and resets frameInRun to 1. frameTwo stays
  // false here.
  if (c.playRun < c.lastRun) {
    ++c.tickCount;
    ++c.playRun;
    c.frameInRun = 1;
    return PlayResult::played;
  }
  return PlayResult::end;
}

bool ReplayRunTable::isFinished(const ReplayCounters& c) const noexcept {
  if (c.mode != 2) return true;
  const ReplayRun* run = playRun(c);
  if (run == nullptr) return true;
  return c.frameInRun >= run->frames && c.tickCount == static_cast<std::uint32_t>(c.recordedFrames);
}

void ReplayRunTable::loadRuns(ReplayCounters& c, const void* source) {
  runs_.clear();
  // The last run comes from the replay file and sizes the host's buffer too; only a value our own
  // table cannot hold (negative, or past its limit) loads as an empty replay. The recorded frame
  // count is not checked against it: the host may store that count after this code has run.
  if (c.lastRun < 0 || c.lastRun >= kMaxRuns) {
    c.lastRun = 0;
    return;
  }
  // Copies lastRun+1 runs of 12 bytes, so a lastRun of 3 reads 48 bytes from the source.
  runs_.resize(static_cast<std::size_t>(c.lastRun) + 1, ReplayRun{});
  std::memcpy(runs_.data(), source, runs_.size() * sizeof(ReplayRun));
}

void ReplayRunTable::saveRuns(const ReplayCounters& c, void* destination) const noexcept {
  if (c.lastRun < 0) return;
  const std::size_t wanted = static_cast<std::size_t>(c.lastRun) + 1;
  const std::size_t held = std::min(wanted, runs_.size());
  auto* out = static_cast<unsigned char*>(destination);
  if (held > 0) std::memcpy(out, runs_.data(), held * sizeof(ReplayRun));
  // Example: a lastRun of 4 with two runs held copies 24 bytes and zeroes the next 36.
  std::memset(out + held * sizeof(ReplayRun), 0, (wanted - held) * sizeof(ReplayRun));
}

void ReplayRunTable::restart() noexcept {
  if (runs_.empty()) return;
  // Only the first entry's frame count is cleared, so the next frame recorded into run 0 starts it
  // afresh.
  runs_.front().frames = 0;
}

}  // namespace kvl::host
