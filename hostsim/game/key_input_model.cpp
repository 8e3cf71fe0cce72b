/*
 * Builds a 96-byte key record, either a character or an erase request, with +36 set to 1, and
 * raises it on source 18. It then traces the listener count in list 32 and the three words as the
 * listeners left them.
 */
#include "hostsim/game/key_input_model.h"

#include "hostsim/core/call_trace.h"
#include "hostsim/core/event_hub.h"
#include "hostsim/core/fields.h"

namespace hostsim {

bool runKeyInputStep(const std::string& step, std::istream& in) {
  if (step != "keyrecord") return false;
  constexpr std::uint32_t kKeyInputSource = 18;
  std::string key;
  in >> key;
  unsigned char record[96] = {};
  if (key == "erase") {
    // An erase sets both words, while a character leaves them at 0.
    put(record, 12, std::int32_t{1});
    put(record, 16, std::int32_t{1});
  } else if (!key.empty()) {
    // Only the first character is used, and an empty key sets nothing.
    record[80] = static_cast<unsigned char>(key[0]);
  }
  put(record, 36, std::int32_t{1});
  raiseEvent(kKeyInputSource, record);
  // The words are read after the raise so that changes made by listeners show up.
  trace("host key record listeners " + std::to_string(eventSource(kKeyInputSource)->lists[32].count) +
        " erase words " + std::to_string(get<std::int32_t>(record, 12)) + " " +
        std::to_string(get<std::int32_t>(record, 16)) + " " + std::to_string(get<std::int32_t>(record, 36)));
  return true;
}

}  // namespace hostsim
