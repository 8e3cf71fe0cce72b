/*
 * Models the host's skid-trail ring and the three operations the surface-effects update calls on
 * it: add, end and move. Each is registered behind its call site so the plugin's replacements act
 * on the same layout. Every write into the ring goes through hostWrite. runSkidTrailStep drives
 * those sites on the single ring() and reads back counts, opacities and raw slot words. Slot words
 * are compared with patternWord, so bytes nothing has written stay visible.
 */
#include "hostsim/car/skid_trails.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "hostsim/core/call_trace.h"
#include "hostsim/core/fields.h"
#include "hostsim/core/host_words.h"

namespace hostsim {
namespace {

#define THISCALL __attribute__((thiscall))

constexpr std::uint32_t kEndSite = 0x5E2FCD, kMoveSite = 0x5E33D5, kAddSite = 0x5E344D;

struct Point {
  float first[4];
  float second[4];
  std::uint8_t attributes[16];
  std::int32_t endsTrail;
  std::int32_t value;
  float opacity;
  float texture;
};
// The asserts fix the host layout: 256 × 64 = 16384 bytes of slots plus two 4-byte pointers, which
// holds only in a 32-bit build.
static_assert(sizeof(Point) == 64, "trail point");

struct Ring {
  Point slots[256];
  Point* head;
  Point* tail;
};
static_assert(sizeof(Ring) == 16392, "trail ring");

// Both steps wrap: the slot before 0 is 255, and the slot after 255 is 0.
Point* previousOf(Ring& r, Point* p) { return p == r.slots ? r.slots + 255 : p - 1; }
Point* nextOf(Ring& r, Point* p) { return p == r.slots + 255 ? r.slots : p + 1; }

// The host's own operations: no spacing, no texture coordinate, no fade. They write as the host.
void THISCALL hostAdd(Ring* r, const float* first, const float* second, const std::uint8_t* attributes, std::int32_t value) {
  Point p{};
  std::memcpy(p.first, first, 16);
  std::memcpy(p.second, second, 16);
  std::memcpy(p.attributes, attributes, 16);
  p.endsTrail = 0;
  p.value = value;
  p.opacity = 1.0f;
  p.texture = 0.0f;
  hostWrite(r->head, &p, sizeof p);
  Point* const head = nextOf(*r, r->head);
  Point* const tail = head == r->tail ? nextOf(*r, r->tail) : r->tail;
  hostWrite(&r->head, &head, sizeof head);
  hostWrite(&r->tail, &tail, sizeof tail);
}
// Flags the point just before head as ending its trail and returns the flag's previous value. On
// the fresh empty ring this is slot 99, left at 0 by the host's adds, so the first end returns 0.
std::int32_t THISCALL hostEnd(Ring* r) {
  Point* p = previousOf(*r, r->head);
  const std::int32_t was = p->endsTrail;
  const std::int32_t ends = 1;
  hostWrite(&p->endsTrail, &ends, sizeof ends);
  return was;
}
// Overwrites the edges of the point just before head in place; head, tail and the count stay as
// they are.
void THISCALL hostMove(Ring* r, const float* first, const float* second) {
  Point* p = previousOf(*r, r->head);
  hostWrite(p->first, first, 16);
  hostWrite(p->second, second, 16);
}

// A ring that an earlier trail has run through and that is empty again: the host's own adds
// filled its first 100 slots (the trail not ended), then it dropped them; those slots keep what
// they held, the others hold what the host never wrote.
Ring& ring() {
  static Ring* const r = [] {
    auto* made = reinterpret_cast<Ring*>(hostObject("skidring", sizeof(Ring)));
    Point* const first = made->slots;
    hostWrite(&made->head, &first, sizeof first);
    hostWrite(&made->tail, &first, sizeof first);
    const float a[4] = {9, 9, 9, 0}, b[4] = {9, 9.5f, 9, 0};
    const std::uint8_t attributes[16] = {0xA5, 0xA5};
    // After 100 adds head is at slot 100 while tail is still at 0. Setting tail to head empties
    // the ring without touching slots 0 to 99.
    for (int k = 0; k < 100; ++k) hostAdd(made, a, b, attributes, 3);
    hostWrite(&made->tail, &made->head, sizeof made->head);
    return made;
  }();
  return *r;
}

int pointCount() {
  // Head minus tail in slots, wrapped: with head 3 and tail 200 it gives -197 + 256 = 59.
  const int n = static_cast<int>(ring().head - ring().tail);
  return n < 0 ? n + 256 : n;
}

// Slot k's sixteen words: "-" for a word that still holds its pattern, else the word in hex.
std::string slotWords(std::uint32_t k) {
  std::string text;
  // Slot k spans bytes 64k to 64k + 63 of the ring, read as sixteen words.
  for (std::uint32_t at = 64 * k; at < 64 * (k + 1); at += 4) {
    const auto word = get<std::uint32_t>(&ring(), at);
    char hex[16];
    std::snprintf(hex, sizeof hex, " %x", word);
    text += word == patternWord(at) ? std::string(" -") : std::string(hex);
  }
  return text;
}

}  // namespace

std::vector<AddressEntry> skidTrailEntries() {
  return {{EntryKind::callSite, kEndSite, "skidTrailEndSite", addressOf(&hostEnd)},
          {EntryKind::callSite, kMoveSite, "skidTrailMoveSite", addressOf(&hostMove)},
          {EntryKind::callSite, kAddSite, "skidTrailAddSite", addressOf(&hostAdd)}};
}

bool runSkidTrailStep(std::istream& in) {
  std::string what;
  in >> what;
  static float first[4], second[4];
  // Static, so the addresses passed to the call sites as words stay valid after the step returns.
  static const std::uint8_t attributes[16] = {9, 8, 7, 6};
  if (what == "add" || what == "move") {
    float x = 0, width = 0;
    in >> x >> width;
    const float a[4] = {x, 0, 0, 0}, b[4] = {x, width, 0, 0};
    std::memcpy(first, a, 16);
    std::memcpy(second, b, 16);
    if (what == "add") {
      // The value 5 differs from the 3 written into slots 0 to 99, so slot dumps tell the two
      // apart.
      runCallSite(kAddSite, {wordOf(first), wordOf(second), wordOf(attributes), 5}, wordOf(&ring()));
    } else {
      runCallSite(kMoveSite, {wordOf(first), wordOf(second)}, wordOf(&ring()));
    }
  } else if (what == "end") {
    trace("skid end returned " + std::to_string(runCallSite(kEndSite, {}, wordOf(&ring()))));
  } else if (what == "show") {
    char text[160];
    Ring& r = ring();
    // Reads the slot before head and the tail slot even when the ring is empty, so on the fresh
    // ring it reports slot 99 and slot 100.
    const Point* newest = previousOf(r, r.head);
    std::snprintf(text, sizeof text, "skid points %d newest texture %.3f opacity oldest %.5f newest %.3f", pointCount(),
                  newest->texture, r.tail->opacity, newest->opacity);
    trace(text);
  } else if (what == "slot") {
    std::uint32_t k = 0;
    in >> k;
    // The mask keeps k inside the ring's 256 slots.
    k &= 255;
    trace("skid slot " + std::to_string(k) + slotWords(k));
  } else {
    return false;
  }
  return true;
}

}  // namespace hostsim
