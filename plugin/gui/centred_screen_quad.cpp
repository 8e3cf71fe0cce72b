/*
 * Takes the place of the host's screen quad constructor so that each quad built here is shifted
 * right by the centring offset of its width. construct runs the host constructor, puts in the
 * cloned table, records the width by quad address, and shifts both vertex buffers once. After
 * that, the clone's draw slot adds the scaled offset to the x coordinates at every draw. Its slot
 * 0 drops the recorded width and then chains to the host's destructor, which hostDestroy holds
 * only after table() has run.
 */
#include "plugin/gui/centred_screen_quad.h"

#include <unordered_map>

#include "plugin/gui/menu_centring.h"
#include "plugin/host/binding/call_through.h"
#include "plugin/host/binding/host_class_clone.h"
#include "plugin/host/binding/vtable_clone.h"
#include "plugin/host/model/cloned_host_classes.h"
#include "plugin/host/model/host_menu_renderer.h"

namespace kvl::gui {
namespace {

// Direct3D 9 vertex buffer: Lock (slot 11) and Unlock (slot 12).
using LockFn = std::int32_t(QZR_STDCALL*)(void* buffer, std::uint32_t offset, std::uint32_t size, void** data,
                                          std::uint32_t flags);
using UnlockFn = std::int32_t(QZR_STDCALL*)(void* buffer);
constexpr std::size_t kLockSlot = 11;
constexpr std::size_t kUnlockSlot = 12;

// The width each quad was built with (its constructor's third argument), by quad, from its
// construction until its destruction through the centring table. The host's quad keeps its width
// somewhere of its own, which is not known; only quads built here reach shiftXs. Host thread only.
std::unordered_map<const void*, std::int32_t>& quadWidths() {
  // Keyed by quad address; because destroy erases the entry, memory reused by a later quad gets
  // the width from that quad's own construct.
  static std::unordered_map<const void*, std::int32_t> widths;
  return widths;
}

using DestroyFn = void*(QZR_THISCALL*)(void* quad, std::uint32_t flags);
// The host's deleting destructor, slot 0 of its table; set when the centring table is made.
DestroyFn hostDestroy = nullptr;

}  // namespace

const void* CentredScreenQuad::table() {
  static void* entries[kTableSlots];
  // Runs once, on the first call. It copies the host table's 96 entries, then exchangeSlot returns
  // each replaced entry, which is how the host's slot 0 destructor is captured. Slot offsets are
  // the slot index times the entry size.
  static const bool filled = [] {
    host::VtableClone clone;
    clone.setTarget(entries);
    clone.copyFrom(host::HostAddress(kHostTable).resolve(), sizeof entries);
    clone.exchangeSlot(kDrawSlot * host::kTableEntrySize, reinterpret_cast<void*>(&CentredScreenQuad::shiftXs));
    hostDestroy = reinterpret_cast<DestroyFn>(clone.exchangeSlot(0, reinterpret_cast<void*>(&CentredScreenQuad::destroy)));
    return true;
  }();
  (void)filled;
  return entries;
}

void CentredScreenQuad::shiftVertices(void* vertexBuffer, float offset) {
  if (vertexBuffer == nullptr) return;
  void* data = nullptr;
  // In Direct3D 9, an offset and size of 0 lock the whole buffer. A negative result or a null
  // pointer leaves the vertices unshifted, and Unlock is then not called.
  if (host::tableEntry<LockFn>(vertexBuffer, kLockSlot * host::kTableEntrySize)(vertexBuffer, 0, 0, &data, 0) < 0 ||
      data == nullptr) {
    return;
  }
  // x is the first float of each 24-byte vertex, so the four x values lie at bytes 0, 24, 48 and
  // 72.
  for (std::uint32_t v = 0; v < kVertexCount; ++v) host::fieldAt<float>(data, v * kVertexSize) += offset;
  host::tableEntry<UnlockFn>(vertexBuffer, kUnlockSlot * host::kTableEntrySize)(vertexBuffer);
}

void* QZR_THISCALL CentredScreenQuad::construct(void* quad, std::int32_t a, std::int32_t b, std::int32_t width,
                                                std::int32_t d) noexcept {
  try {
    host::HostScreenQuad::construct(quad, a, b, width, d);
    host::setTable(quad, table());
    quadWidths()[quad] = width;
    // One offset for both the quad's own buffer and its inner part's buffer, so the two stay
    // aligned.
    const float offset = menuCentreOffset(width);
    shiftVertices(host::HostScreenQuad::vertexBuffer(quad), offset);
    shiftVertices(host::HostScreenQuad::vertexBuffer(host::HostScreenQuad::innerPart(quad)), offset);
  } catch (...) {
  }
  return quad;
}

void* QZR_THISCALL CentredScreenQuad::constructOnFreshMemory(void* quad, std::int32_t a, std::int32_t b,
                                                             std::int32_t width, std::int32_t d) noexcept {
  return construct(host::HostScreenQuad::prepare(quad), a, b, width, d);
}

void* QZR_THISCALL CentredScreenQuad::destroy(void* quad, std::uint32_t flags) noexcept {
  try {
    quadWidths().erase(quad);
  } catch (...) {
  }
  return hostDestroy != nullptr ? hostDestroy(quad, flags) : quad;
}

std::int32_t QZR_THISCALL CentredScreenQuad::shiftXs(void* quad, std::int32_t count, float* xs,
                                                    std::int32_t flag) noexcept {
  try {
    const auto known = quadWidths().find(quad);
    if (known != quadWidths().end()) {
      // The offset is truncated to an integer before the view scales it; for example, 12.7 becomes
      // 12. A quad with no recorded width is drawn unshifted.
      const auto offset = static_cast<std::int32_t>(menuCentreOffset(known->second));
      const float shift = host::HostMenuView::scaleValue(quad, offset);
      for (std::int32_t i = 0; i < count; ++i) xs[i] += shift;
    }
    return host::HostScreenQuad::drawBase(quad, count, xs, flag);
  } catch (...) {
    return 0;
  }
}

}  // namespace kvl::gui
