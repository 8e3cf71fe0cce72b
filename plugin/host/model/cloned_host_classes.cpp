/*
 * Builds host UI and sound objects in memory the plugin supplies, each construct forwarding its
 * arguments to a host constructor through buildHosted with that class's table address and slot
 * count. Destruction runs the other way: restoreBaseVtable and adoptSharedVtable give the object
 * to destroyInPlace with an inert copy of a base table. The information box and the service timer
 * go through buildOnBase instead, so a failed host constructor can be unwound. The remaining
 * members call host routines directly or read host words at fixed offsets.
 */
#include "plugin/host/model/cloned_host_classes.h"

#include "plugin/host/binding/guarded_call.h"
#include "plugin/host/binding/host_class_clone.h"
#include "plugin/host/model/host_menus.h"
#include "plugin/host/model/host_subclass.h"

namespace kvl::host {
namespace {

constexpr std::uint32_t kBaseUiTable = 0x7402D4;

// The service screen's mirrors: the base comes first (the host's base UI class, inert), then
// the members, then the host part. A host exception out of the host constructor undoes the base
// and gives null.
template <std::uint32_t Ctor, std::uint32_t HostTable, std::size_t Slots>
void* buildOnBase(void* object, HostText* texts, int textCount) {
  // The base's inert table goes in first, so until the host constructor finishes the object only
  // carries a table whose slots do nothing.
  setTable(object, inertTableCopy<kBaseUiTable, 14>());
  // Text records are cleared before the host constructor sees them; a count of 0 with null texts,
  // as the service timer passes, skips the loop.
  for (int i = 0; i < textCount; ++i) texts[i].clear();
  // runGuarded gives false when the host constructor raised a memory fault or a host exception;
  // the lambda captures only the object pointer.
  const bool built = runGuarded([object] { hostFunction<Ctor, void*(QZR_THISCALL*)(void*)>()(object); },
                                GuardCatch::memoryFaultsAndHostExceptions);
  // On failure only the base is undone; the memory itself stays the caller's to free.
  if (!built) {
    HostMenuPageBase::destroyBase(object);
    return nullptr;
  }
  // Only a fully built object is switched to the plugin's copy of the host table, Slots entries
  // long.
  setTable(object, hostTableCopy<HostTable, Slots>());
  return object;
}

}  // namespace

// Hands the object to destroyInPlace with the 14-slot inert copy of the base UI table.
void HostMenuPageBase::restoreBaseVtable(void* object) noexcept { destroyInPlace(object, inertTableCopy<kBaseUiTable, 14>()); }

// The item base's inert copy has 23 slots, against the page base's 14.
void HostItemBase::restoreBaseVtable(void* object) noexcept { destroyInPlace(object, inertTableCopy<0x74C044, 23>()); }

void* HostMenuPage::construct(void* page, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
  return buildHosted<0x5850B0, 0x7473E8, 14>(page, a, b, c, d);
}

// Destroys a page in place through the inert copy of the menu page's own 14-slot table.
void HostMenuPage::adoptSharedVtable(void* page) noexcept { destroyInPlace(page, inertTableCopy<0x7473E8, 14>()); }

void* HostMenuItem::construct(void* item, const HostText& label, HostWord callback) {
  // The label goes to the host as its three words in order, then the callback word.
  return buildHosted<0x5BEF10, 0x74BB7C, 25>(item, label.word(0), label.word(1), label.word(2), callback);
}

void* HostOptionItem::construct(void* item, void* a, void* b, std::int32_t c) {
  return buildHosted<0x5C1420, 0x74C3A4, 26>(item, a, b, c);
}

void* HostLabelItem::construct(void* item, const HostText& label, std::int32_t a, std::int32_t b) {
  return buildHosted<0x5C8420, 0x748F7C, 25>(item, label.word(0), label.word(1), label.word(2), a, b);
}

void* HostScreenQuad::construct(void* quad, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
  // A quad's table has 96 slots; drawBase below indexes the same unchanged copy.
  return buildHosted<0x471C00, kHostTable, 96>(quad, a, b, c, d);
}

void* HostScreenQuad::prepare(void* quad) noexcept { return HostSubclass::initialise(quad); }

std::int32_t HostScreenQuad::drawBase(void* quad, std::int32_t count, const float* coordinates, std::int32_t flag) {
  using Draw = std::int32_t(QZR_THISCALL*)(void*, std::int32_t, const float*, std::int32_t);
  // Slot 54 is taken from the unchanged copy, not the quad's own table, so a subclass that
  // replaced that slot still reaches the host's draw.
  return reinterpret_cast<Draw const*>(hostTableCopy<kHostTable, 96>())[54](quad, count, coordinates, flag);
}

void* HostScreenQuad::vertexBuffer(const void* quad) noexcept {
  // The host word at +284 is widened to a pointer; a zero word gives null.
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(fieldAt<HostWord>(quad, 284)));
}

void* HostSoundTicker::construct(void* ticker, std::uint32_t runHost) {
  // The plugin's part is its mirror base, which sets nothing, and no member: the ticker is the
  // host's own object, and no word of it is written before the host constructor builds it.
  if ((runHost & 0xFFu) == 0) return ticker;
  return buildHosted<0x4D44D0, kHostTable, 27>(ticker);
}

void HostSoundTicker::update(void* ticker, float elapsedSeconds) {
  hostFunction<0x4D4980, void(QZR_THISCALL*)(void*, float)>()(ticker, elapsedSeconds);
}

void* HostSoundTicker::release(void* ticker, std::int32_t flags) {
  return hostFunction<0x4D4960, void*(QZR_THISCALL*)(void*, std::int32_t)>()(ticker, flags);
}

void* HostInfoBox::construct(void* box) {
  // Eleven 12-byte text records from +8 end at +140, inside the 156-byte box.
  return buildOnBase<0x5C66E0, 0x74C9A4, 14>(box, static_cast<HostText*>(addressAt(box, 8)), 11);
}

void* HostSetupFileList::initMembers(void* list) noexcept { return HostSubclass::initialise(list); }

void* HostSetupFileChooser::initMembers(void* chooser) noexcept {
  // The base part is cleared before the five text records, so the host constructor finds all of
  // them empty.
  HostSubclass::initialise(chooser);
  for (HostText* text : {&title(chooser), &currentLabel(chooser), &firstButtonLabel(chooser),
                         &firstButtonLabelAtTop(chooser), &secondButtonLabel(chooser)}) {
    text->clear();
  }
  return chooser;
}

void* HostSetupFileChooser::construct(void* chooser, std::int32_t value) {
  return buildHosted<0x5C1FF0, kHostTable, 14>(chooser, value);
}

void* HostServicePanel::construct(void* panel, std::int32_t value) {
  return buildHosted<0x5C5720, kHostTable, 14>(panel, value);
}

void HostServicePanel::start(void* panel) { hostFunction<0x5C5880, void(QZR_THISCALL*)(void*)>()(panel); }

std::int32_t HostServicePanel::handleInput(void* panel, std::int32_t code, std::int32_t data) {
  return hostFunction<0x5C5920, std::int32_t(QZR_THISCALL*)(void*, std::int32_t, std::int32_t)>()(panel, code, data);
}

void* HostServiceFrame::construct(void* frame, void* panel) { return buildHosted<0x5C7030, 0x74CA1C, 25>(frame, panel); }

// No text records: the timer passes null and 0, and gives null when the host part could not be
// built.
void* HostServiceTimer::construct(void* timer) { return buildOnBase<0x5C55C0, kHostTable, 14>(timer, nullptr, 0); }

void* HostMenuElement::construct(void* element, void* content) {
  return buildHosted<0x53F400, 0x742C5C, 23>(element, content);
}

}  // namespace kvl::host
