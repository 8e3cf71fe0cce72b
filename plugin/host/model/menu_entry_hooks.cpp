/*
 * Hooks that take over host menu setup calls to add entries to a page. Each hook rebuilds the
 * call's title from three raw words. It then copies the first `kept` host item pointers into a
 * local array, builds the new items in host-allocated blocks after them, and runs the host setup
 * with the longer array. If the host array is too short or any allocation fails, the host call
 * runs unchanged. The damper hook also registers carSetupPageState as the page's state callback,
 * and that callback enables entries from the host car setup ranges. An exception in any hook makes
 * it return 0.
 */
#include "plugin/host/model/menu_entry_hooks.h"

#include <initializer_list>
#include <cstring>

#include "plugin/foundation/texts/localized_strings.h"
#include "plugin/host/binding/call_through.h"
#include "plugin/host/binding/hook_address.h"
#include "plugin/host/binding/host_allocators.h"
#include "plugin/host/model/callback_pair.h"
#include "plugin/host/model/cloned_host_classes.h"
#include "plugin/host/model/host_car_setup.h"
#include "plugin/host/model/host_menus.h"

namespace kvl::host {
namespace {

// Host address of the action data the two controls entries are bound to, resolved through
// HostAddress when each entry is built.
constexpr std::uint32_t kControlsActionData = 0x165F83Cu;

// One host menu setup call as the host made it.
struct SetupCall {
  void* page;
  HostText title;
  std::int32_t count;
  void** items;
  HostMenuLayout layout;
};

using SetupEntry = int (*)(void*, const HostText&, std::int32_t, void* const*, const HostMenuLayout&);

// Keeps the call's page, title and layout, but swaps in the given count and items.
int runWith(const SetupCall& call, SetupEntry entry, std::int32_t count, void* const* items) {
  return entry(call.page, call.title, count, items, call.layout);
}

// Allocates n host blocks of `size` bytes; all or none.
bool allocateAll(void** blocks, int n, std::uint32_t size) {
  // All blocks are allocated before any is checked. If one is null, every non-null block is freed
  // and the call fails, so no partial set is left allocated.
  for (int i = 0; i < n; ++i) blocks[i] = hostNew(size);
  for (int i = 0; i < n; ++i) {
    if (blocks[i] != nullptr) continue;
    for (int j = 0; j < n; ++j) {
      if (blocks[j] != nullptr) hostDelete(blocks[j]);
    }
    return false;
  }
  return true;
}

// Builds `added` entries after the first `kept` host items and runs the host's setup with them;
// a host array shorter than `kept`, or no host memory, runs the host's call unchanged.
template <int kept, int added, typename Build>
int addEntries(const SetupCall& call, SetupEntry entry, std::uint32_t entrySize, Build build) {
  void* blocks[added];
  // The count check guards the memcpy below, which reads `kept` pointers from the host array.
  if (call.items == nullptr || call.count < kept || !allocateAll(blocks, added, entrySize)) {
    return runWith(call, entry, call.count, call.items);
  }
  void* local[kept + added];
  std::memcpy(local, call.items, sizeof(void*) * kept);
  // With addEntries<3, 2>, local[0..2] are the host items and build is called as (block0, 0, 3)
  // and (block1, 1, 4).
  for (int i = 0; i < added; ++i) local[kept + i] = build(blocks[i], i, kept + i);
  return runWith(call, entry, kept + added, local);
}

// Both car setup actions start here and do nothing until something replaces them.
void noMenuAction() noexcept {}

// Value of a host parameter object: +12.
std::int32_t intParam(const void* object, std::size_t offset) { return fieldAt<std::int32_t>(object, offset + 12); }
// Reads a float from the same +12 value slot that intParam reads.
float floatParam(const void* object, std::size_t offset) { return fieldAt<float>(object, offset + 12); }

CallbackPair& carSetupStateCallback() {
  // Static, so the pair handed to the host stays valid after the hook returns.
  static CallbackPair pair;
  return pair;
}

}  // namespace

CarSetupMenuActions& carSetupMenuActions() {
  // Both entries start pointing at noMenuAction, resolved through hookAddress.
  static CarSetupMenuActions actions{hookAddress(&noMenuAction), hookAddress(&noMenuAction)};
  return actions;
}

// Builds the call with an empty title, which setupCall then overwrites from the three title words.
#define QZR_SETUP_CALL \
  SetupCall { page, HostText(), count, items, {{l0, l1, l2, l3, l4, l5, l6, l7, l8, l9}} }
// Matches the host's cdecl argument list: the page, three title words, count, the item array and
// ten layout words.
#define QZR_SETUP_PARAMETERS                                                                               \
  void *page, HostWord title0, HostWord title1, HostWord title2, std::int32_t count, void **items, HostWord l0, \
      HostWord l1, HostWord l2, HostWord l3, HostWord l4, HostWord l5, HostWord l6, HostWord l7, HostWord l8,  \
      HostWord l9

namespace {

// Copies the three words byte for byte over the start of the title.
SetupCall setupCall(SetupCall call, HostWord t0, HostWord t1, HostWord t2) {
  const HostWord words[3] = {t0, t1, t2};
  std::memcpy(&call.title, words, sizeof words);
  return call;
}

}  // namespace

// Keeps the first three items and adds HANDBRAKE at index 3 and CLUTCH at index 4. Each is bound
// to the controls action data with its own index.
int QZR_CDECL handbrakeMenuEntryHook(QZR_SETUP_PARAMETERS) noexcept {
  try {
    const SetupCall call = setupCall(QZR_SETUP_CALL, title0, title1, title2);
    static const char* const keys[2] = {"HANDBRAKE", "CLUTCH"};
    return addEntries<3, 2>(call, &HostMenuPage::setup, HostLabelItem::kSize, [](void* block, int i, int index) {
      HostLabelItem::construct(block, HostText(keys[i]), 119, 0);
      HostMenuPage::bindAction(block, 8, index, 3, HostAddress(kControlsActionData).resolve());
      return block;
    });
  } catch (...) {
    return 0;
  }
}

// Keeps three items, adds a LANGUAGE label as the fourth, and runs hostMenuSetupB instead of
// HostMenuPage::setup.
int QZR_CDECL languageMenuEntryHook(QZR_SETUP_PARAMETERS) noexcept {
  try {
    const SetupCall call = setupCall(QZR_SETUP_CALL, title0, title1, title2);
    return addEntries<3, 1>(call, &hostMenuSetupB, HostLabelItem::kSize, [](void* block, int, int) {
      return HostLabelItem::construct(block, HostText("LANGUAGE"), 1, 0);
    });
  } catch (...) {
    return 0;
  }
}

// Keeps five items and adds two menu items at indices 5 and 6, whose actions come from
// carSetupMenuActions.
int QZR_CDECL damperMenuEntryHook(QZR_SETUP_PARAMETERS) noexcept {
  try {
    const SetupCall call = setupCall(QZR_SETUP_CALL, title0, title1, title2);
    auto build = [&call](void* block, int i, int) {
      static const char* const keys[2] = {"DampersEnhanced", "BumpStopSettings"};
      const CarSetupMenuActions& actions = carSetupMenuActions();
      HostMenuItem::construct(block, HostText(keys[i]), i == 0 ? actions.enhancedDampers : actions.bumpStops);
      if (i == 1) {
        // Both entries built: the page gets its state callback before the host lays it out.
        CallbackPair& pair = carSetupStateCallback();
        pair.setFunction(hookAddress(&carSetupPageState));
        // The context holds the page's address as a host word.
        pair.setContext(static_cast<HostWord>(reinterpret_cast<std::uintptr_t>(call.page)));
        HostMenuPage::sendEvent(call.page, nullptr, 2, &pair);
      }
      return block;
    };
    return addEntries<5, 2>(call, &HostMenuPage::setup, HostMenuItem::kSize, build);
  } catch (...) {
    return 0;
  }
}

// Item 9 is enabled when bit 0x10000 of the int parameter at 3628 is set. Item 10 is enabled when
// all six floats are positive. Item 4 is enabled only when item 9's condition is false. For
// example, a = 0x10000 enables item 9 and disables item 4.
void QZR_CDECL carSetupPageState(void* page) noexcept {
  try {
    const void* ranges = hostCarSetupRanges();
    if (page == nullptr || ranges == nullptr) return;
    const std::int32_t a = intParam(ranges, 3628);
    bool f = true;
    // `f` stays true only while every value read is above zero; after the first failure, && stops
    // any further reads.
    for (std::size_t offset : {4252u, 4268u, 4284u, 4300u, 4316u, 4332u}) f = f && floatParam(ranges, offset) > 0.0f;
    const bool enhancedDampers = (a & 0x10000) != 0;
    const bool enables[2] = {enhancedDampers, f};
    for (int i = 0; i < 2; ++i) {
      void* entry = HostMenuList::item(page, 9 + i);
      if (entry == nullptr) continue;
      // Each label is passed to the localized strings again before its entry is enabled or
      // disabled.
      if (HostText* label = HostMenuItem::label(entry)) LocalizedStrings::instance().text(*label);
      HostMenuItem::setEnabled(entry, enables[i]);
    }
    if (void* first = HostMenuList::item(page, 4)) HostMenuItem::setEnabled(first, !enhancedDampers);
  } catch (...) {
  }
}

}  // namespace kvl::host
