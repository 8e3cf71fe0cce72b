/*
 * Accessors for a packed race event. The kind is stored either in the 16-bit word at +0 or, when
 * kKindInFlags is set, in bits 19..30 of the flags word at +4. The due time is the float at +8.
 * setFlag and clearFlag move the kind between those two places as kKindInFlags is toggled. All
 * fields are read and written with memcpy, so no alignment is required.
 */
#include "plugin/host/model/race_event_list.h"

#include <cstring>
#include <deque>

namespace kvl::host {

std::uint32_t RaceEventFields::flags(const std::uint8_t* event) noexcept {
  std::uint32_t f;
  std::memcpy(&f, event + 4, 4);
  return f;
}

std::uint32_t RaceEventFields::kind(const std::uint8_t* event) noexcept {
  const std::uint32_t f = flags(event);
  // Example: a flags word of 0x00A80000 with kKindInFlags set yields kind 21.
  if ((f & kKindInFlags) != 0) return (f >> 19) & 0xFFFu;
  std::uint16_t k;
  std::memcpy(&k, event, 2);
  return k;
}

std::uint32_t RaceEventFields::kindGroup(std::uint32_t kind) noexcept {
  // Kinds 21..24 give group 1. Any other kind keeps only its bits above the low byte, so 0x305
  // gives 0x300. Only 21..24 therefore leave a nonzero low byte.
  if (kind >= 21 && kind <= 24) return 1;
  return kind & ~0xFFu;
}

namespace {

void storeFlags(std::uint8_t* event, std::uint32_t f) noexcept { std::memcpy(event + 4, &f, 4); }
void storeKind(std::uint8_t* event, std::uint32_t kind) noexcept {
  const auto k = static_cast<std::uint16_t>(kind);
  std::memcpy(event, &k, 2);
}

}  // namespace

void RaceEventFields::setFlag(std::uint8_t* event, std::uint32_t flag) noexcept {
  std::uint32_t f = flags(event);
  if (flag == kKindInFlags) {
    // Already there: moving the +0 word again would overwrite the kind the flags hold.
    if ((f & kKindInFlags) != 0) return;
    std::uint16_t k;
    std::memcpy(&k, event, 2);
    // Only the low 12 bits of the +0 kind fit in the flags. The +0 word is left as it was.
    f = (f & ~kKindField) | ((static_cast<std::uint32_t>(k) & 0xFFFu) << 19) | kKindInFlags;
  } else if ((flag & kExclusiveBits) != 0) {
    // Setting one exclusive bit clears the others, so at most one of them stands.
    f = (f & ~kExclusiveBits) | flag;
  } else {
    f |= flag;
  }
  storeFlags(event, f);
}

void RaceEventFields::clearFlag(std::uint8_t* event, std::uint32_t flag) noexcept {
  std::uint32_t f = flags(event);
  if (flag == kKindInFlags) {
    // Not there: bits 19..30 hold no kind, and moving them would wipe the +0 word.
    if ((f & kKindInFlags) == 0) return;
    // The kind is written back to +0 before its bits are cleared from the flags.
    storeKind(event, (f & kKindField) >> 19);
    f &= ~(kKindInFlags | kKindField);
  } else {
    f &= ~flag;
  }
  storeFlags(event, f);
}

float RaceEventFields::dueTime(const std::uint8_t* event) noexcept {
  float t;
  std::memcpy(&t, event + 8, 4);
  return t;
}

void RaceEventFields::markHandled(std::uint8_t* event) noexcept { setFlag(event, kHandled); }

std::vector<std::int32_t> pendingRaceEvents(const std::uint8_t* events, std::int32_t count, float now) {
  std::deque<std::int32_t> collected;
  bool pivotFound = false;
  // Walks from the last event back. The first event found due before `now` is the pivot and is
  // itself skipped. Every earlier event of kinds 21..24 that is not handled is collected, and
  // push_front keeps the indices ascending. If no event is due, or count is at most 0, the result
  // is empty.
  for (std::int32_t i = count - 1; i >= 0; --i) {
    const std::uint8_t* event = events + RaceEventFields::kSize * static_cast<std::size_t>(i);
    if (!pivotFound) {
      pivotFound = RaceEventFields::dueTime(event) < now;
      continue;
    }
    const std::uint32_t group = RaceEventFields::kindGroup(RaceEventFields::kind(event));
    if ((group & 0xFFu) != 0 && (RaceEventFields::flags(event) & RaceEventFields::kHandled) == 0) {
      collected.push_front(i);
    }
  }
  return {collected.begin(), collected.end()};
}

}  // namespace kvl::host
