/*
 * Gives the simulated host its display set-up. appendDisplayRows routes the host's graphics
 * constructor, destructor, constructor call site and every slot of its graphics table to the local
 * functions below. It also adds operand rows for the window style, the 4:3 ratio immediates,
 * Spindle3D's half ratio and the cube-map switches. The "window" step reads Korvala.ini and traces
 * what the host would create. The "graphics" step builds the object through the call site, then
 * calls slots 4 and 0 through whatever table word the object holds afterwards.
 */
#include "hostsim/menus/display_model.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hostsim/core/call_trace.h"
#include "hostsim/core/fields.h"
#include "hostsim/core/stray_words.h"

namespace hostsim {
namespace {

// Formats as eight zero-padded lowercase hex digits, so 0x1F traces as "0000001f".
std::string hex(std::uint32_t w) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", w);
  return text;
}

// memcpy reads the word at any byte offset without an alignment requirement, in the machine's byte
// order.
std::uint32_t word(const unsigned char* object, std::uint32_t offset) {
  std::uint32_t w;
  std::memcpy(&w, object + offset, 4);
  return w;
}

// The graphics object: table word, interval words at +100 and +156, present parameters at +172
// (PresentationInterval at +224).
void* __attribute__((thiscall)) graphicsConstruct(unsigned char* self) {
  // buildGraphics allocates 512 bytes, but only the first 256 are cleared and reported to
  // hostWrote; the interval words at +100, +156 and +224 start at zero here.
  std::memset(self, 0, 256);
  const std::uint32_t table = kGraphicsTable;
  std::memcpy(self, &table, 4);
  hostWrote(self, 256);
  trace("host graphics construct");
  return self;
}

void __attribute__((thiscall)) graphicsDestroy(unsigned char*) { trace("host graphics destroy"); }

// Slot 0 always runs the destructor but frees only when bit 0 of flags is set; buildGraphics
// passes 1, so the object goes back to the hostNew heap.
void* __attribute__((thiscall)) graphicsDeletingDestructor(unsigned char* self, std::uint32_t flags) {
  graphicsDestroy(self);
  if (flags & 1) releaseHostObject(HostHeap::hostNew, self);
  return self;
}

// With only this constructor having run, all three words trace as 00000000; other values show that
// something else wrote them.
std::int32_t __attribute__((thiscall)) graphicsResetDevice(unsigned char* self) {
  trace("host graphics slot 4 interval " + hex(word(self, 224)) + " words " + hex(word(self, 100)) + " " +
        hex(word(self, 156)));
  return 1;
}

// Every slot except 0 and 4 lands here and reports 0.
std::int32_t __attribute__((thiscall)) graphicsOtherSlot(unsigned char*) { return 0; }

// The path comes from the current directory, so running from another folder reads a different
// Korvala.ini.
std::string settingsFile() {
  char folder[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof folder, folder);
  return std::string(folder) + "\\Korvala.ini";
}

void createWindow() {
  const std::string ini = settingsFile();
  // GetPrivateProfileIntA falls back to the defaults when the file or key is absent: 1024x768,
  // full screen.
  const int w = static_cast<int>(GetPrivateProfileIntA("Settings", "XRes", 1024, ini.c_str()));
  const int h = static_cast<int>(GetPrivateProfileIntA("Settings", "YRes", 768, ini.c_str()));
  const bool fullscreen = GetPrivateProfileIntA("Settings", "Fullscreen", 1, ini.c_str()) != 0;
  // In a window the host uses the style its code holds at the site; full screen is a bare pop-up.
  const std::uint32_t style = fullscreen ? (WS_POPUP | WS_VISIBLE) : runOperandSite(kWindowStyleSite);
  // The window itself is the system's; what the host decides is traced.
  trace("host window " + std::to_string(w) + "x" + std::to_string(h) + (fullscreen ? " fullscreen" : " windowed") +
        " style " + hex(style));
}

// Going through the call site lets a replaced constructor take effect, and its table word decides
// which slots run.
void buildGraphics() {
  auto* object = hostObject("graphicsobject", 512, HostHeap::hostNew);
  const auto self = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(object));
  runCallSite(kGraphicsConstructSite, {}, self);
  trace(std::string("host graphics table ") + (word(object, 0) == kGraphicsTable ? "host" : "replaced"));
  using Slot4 = std::int32_t(__attribute__((thiscall)) *)(void*);
  using Slot0 = void*(__attribute__((thiscall)) *)(void*, std::uint32_t);
  const auto* table = reinterpret_cast<const std::uint32_t*>(static_cast<std::uintptr_t>(word(object, 0)));
  // Slot 4 must come first, because slot 0 with flag 1 releases the object.
  reinterpret_cast<Slot4>(static_cast<std::uintptr_t>(table[4]))(object);
  reinterpret_cast<Slot0>(static_cast<std::uintptr_t>(table[0]))(object, 1);
}

}  // namespace

void appendDisplayRows(std::vector<AddressEntry>& rows) {
  const float fourThirds = 4.0f / 3.0f;
  rows.push_back({EntryKind::function, kGraphicsConstructor, "graphicsConstruct", addressOf(&graphicsConstruct)});
  rows.push_back({EntryKind::function, kGraphicsDestructor, "graphicsDestroy", addressOf(&graphicsDestroy)});
  rows.push_back({EntryKind::callSite, kGraphicsConstructSite, "graphicsConstructSite", kGraphicsConstructor});
  for (std::uint32_t slot = 0; slot < kGraphicsTableSlots; ++slot) {
    // Slot 0 is the deleting destructor, slot 4 the reset and slots 1-3 and 5-12 the stub, each
    // four bytes apart from kGraphicsTable.
    const std::uint32_t entry = slot == 0   ? addressOf(&graphicsDeletingDestructor)
                                : slot == 4 ? addressOf(&graphicsResetDevice)
                                            : addressOf(&graphicsOtherSlot);
    rows.push_back({EntryKind::global, kGraphicsTable + 4 * slot, "graphicsTable", entry});
  }
  // mov eax, imm32: the window style (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX |
  // WS_VISIBLE) and the 4:3 ratio as the host's code holds them.
  rows.push_back({EntryKind::operand, kWindowStyleSite, "windowStyle", 0x10CA0000u, {0xB8}, 1});
  // Each site's mov eax immediate, checked against opcode 0xB8, holds the bit pattern of 4/3.
  for (std::uint32_t site : {0x4C098Du, 0x59707Cu, 0x60013B60u, 0x60014355u}) {
    rows.push_back({EntryKind::operand, site, "aspectRatio", floatWord(fourThirds), {0xB8}, 1});
  }
  // fld dword [m32]: Spindle3D reads its half ratio from its own data.
  rows.push_back({EntryKind::global, kAspectHalfRatioData, "aspectHalfRatio", floatWord(2.0f / 3.0f)});
  for (std::uint32_t site : {0x6001394Du, 0x6001399Au, 0x60013C19u}) {
    // These fld instructions (D9 05) take the data address as their operand, so they read 2/3 from
    // the row above.
    rows.push_back({EntryKind::operand, site, "aspectHalfRatio", kAspectHalfRatioData, {0xD9, 0x05}, 2});
  }
  // mov eax, 1: the cube-map switches.
  for (std::uint32_t site : {0x60069F1Bu, 0x6006A1B5u}) {
    rows.push_back({EntryKind::operand, site, "cubeMapSwitch", 1, {0xB8}, 1});
  }
}

// Unknown steps return false so the caller can offer them to other handlers; this step takes no
// arguments.
bool runDisplayStep(const std::string& step, std::istream&) {
  if (step == "window") {
    createWindow();
  } else if (step == "graphics") {
    buildGraphics();
  } else {
    return false;
  }
  return true;
}

}  // namespace hostsim
