/*
 * Holds this host's car-physics key tables. For each table it keeps the rows (a key name and a
 * locator) that the host's own car file carries, padded with numbered fillers up to the table's
 * entry count. The rows are built on first use and kept for the process. appendKeyTableRows paints
 * them as 16-byte host entries with their descriptors, and moveHostKey changes a row both here and
 * in painted memory. parseCarFile reads a car file by walking the painted table, or the one a
 * descriptor points at when it is read, so it sees any change made to that memory before the
 * parse.
 */
#include "hostsim/car/car_key_tables.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <sstream>

#include "hostsim/core/call_trace.h"
#include "hostsim/core/fields.h"
#include "hostsim/core/host_words.h"
#include "hostsim/core/stray_words.h"

namespace hostsim {
namespace {

// One row of a host table: the key text and its locator, the index that places the key's value at
// byte 12 + 4 x locator of a section's block.
struct HostKey {
  std::string name;
  std::int32_t locator;
};

// The host's own entries of each table: the keys a car file of the host carries. Fillers stand
// for the host keys no scenario uses.
std::vector<HostKey> withFillers(const char* prefix, std::uint32_t count, std::vector<HostKey> named, std::int32_t firstLocator) {
  // Pads the named rows to `count` with fillers named prefix plus index, placed at firstLocator +
  // 4 x index. For Drivetrain (count 15, one named row) the fillers run from DrivetrainKey1 at
  // locator 7 to DrivetrainKey14 at 59. With `count` named rows or more, nothing is added or
  // removed.
  for (std::uint32_t i = static_cast<std::uint32_t>(named.size()); i < count; ++i) {
    named.push_back({std::string(prefix) + std::to_string(i), firstLocator + 4 * static_cast<std::int32_t>(i)});
  }
  return named;
}

// Builds a table's rows from its host address. Tables given a plain list (Features, EngineRanges,
// Tyre) ignore `count`; their lists have exactly the counts keyTablePlaces gives them. An address
// not listed yields no rows, so its table paints nothing.
std::vector<HostKey> hostKeys(std::uint32_t table, std::uint32_t count) {
  switch (table) {
    case 0x7C95F0:
      return withFillers("DrivetrainKey", count, {{"WheelInertia", 3}}, 3);
    case 0x7C94E0: return withFillers("DamperKey", count, {{"SpringStiffnessFront", 3}}, 3);
    case 0x7C96E0:
      // This table describes the whole setup-ranges object (its block starts at +0), so a value
      // the setup code reads at +N has locator (N - 12) / 4: the steering lock and roll bars from
      // +40, the Gear3 to Gear5 options at +3640 to +3720 (Features, torque split, cooling, heat
      // flow, driveline loss), the six bump-stop limits at +4264 to +4344, each wheel's tyre
      // pressure minimum, maximum and step at +6700, +6716, +6732 of its 60-byte tyre range block
      // from +6676. The other gear options follow the same 16-byte stride; the brakes' two rows
      // and the tyre pressure rows' names are this host's own choice.
      return withFillers("RangeKey", count,
                         {{"MaxSteeringLockMin", 7}, {"MaxSteeringLockMax", 11}, {"FrontRollBarStiffnessMin", 19},
                          {"FrontRollBarStiffnessMax", 23}, {"RearRollBarStiffnessMin", 31}, {"RearRollBarStiffnessMax", 35},
                          {"Gear0OptionsMin", 883}, {"Gear0OptionsMax", 887}, {"Gear1OptionsMin", 891},
                          {"Gear1OptionsMax", 895}, {"Gear2OptionsMin", 899}, {"Gear2OptionsMax", 903},
                          {"Gear3OptionsMin", 907}, {"Gear3OptionsMax", 911}, {"FrontBrakes", 163},
                          {"RearBrakes", 167}, {"Gear4OptionsMin", 915}, {"Gear4OptionsMax", 919},
                          {"Gear5OptionsMin", 923}, {"Gear5OptionsMax", 927}, {"Gear6OptionsMin", 931},
                          {"Gear6OptionsMax", 935}, {"Gear7OptionsMin", 939}, {"FrontBrake1Mass", 1063},
                          {"FrontBrake1Inertia", 1067}, {"FrontBrake1Diameter", 1071}, {"FrontBrake1RadiusEff", 1075},
                          {"FrontBrake1SpecHeat", 1079}, {"FrontBrake1HeatAbsRatio", 1083},
                          {"TyrePressureLFMin", 1672}, {"TyrePressureLFMax", 1676}, {"TyrePressureLFStep", 1680},
                          {"TyrePressureRFMin", 1687}, {"TyrePressureRFMax", 1691}, {"TyrePressureRFStep", 1695},
                          {"TyrePressureLBMin", 1702}, {"TyrePressureLBMax", 1706}, {"TyrePressureLBStep", 1710},
                          {"TyrePressureRBMin", 1717}, {"TyrePressureRBMax", 1721}, {"TyrePressureRBStep", 1725}},
                         300);
    // MaxRPM sits at locator 2600, value offset 12 + 4 x 2600 = 10412. Its fillers start at 2604 +
    // 4 = 2608 for EngineKey1.
    case 0x7CA6D8: return withFillers("EngineKey", count, {{"MaxRPM", 2600}}, 2604);
    case 0x7CA698: return {{"Dummy", 2660}};
    case 0x7CA6A8: return {{"DummyMin", 1261}, {"DummyMax", 1265}, {"DummyStep", 1269}};
    case 0x7CE080: return withFillers("GearboxKey", count, {{"GearCount", 3}}, 100);
    case 0x7CCC50:
      return {{"Type", 0},           {"CarcassRadius", 4},   {"TreadDepth", 12},     {"ReferenceFriction", 16},
              {"CarcassStiffnessLateral", 20}, {"CarcassStiffnessTorsional", 24}, {"CarcassWidth", 28},
              {"TreadWidth", 32},    {"TreadCoverage", 40},  {"HubOffset", 44}};
    case 0x7CE288: return withFillers("SuspensionKey", count, {{"vecDriveAxleJointPos_VF", 3}}, 7);
    case 0x7C6578:
      return withFillers("CarKey", count,
                         {{"MaxFFTorque", 4389}, {"SubTics", 4401}, {"MaxSteeringLock", 136},
                          {"FrontRollBarStiffness", 4373}, {"RearRollBarStiffness", 4377}, {"StageSurface", 4397},
                          {"TimeStepDivisor", 88}},
                         200);
    case 0x7CBB10: return withFillers("TrackKey", count, {{"MaxExpirableCount", 22556}}, 0);
    case 0x7CAF38: return withFillers("BodyKey", count, {{"Mass", 3}}, 3);
    default: return {};
  }
}

// Names the tables point at, kept for the life of the process.
const char* keep(const std::string& text) {
  // A deque never moves its elements when one is pushed at the end, so each returned c_str()
  // pointer stays valid for the process. Each call stores a new copy, even of a text kept before.
  static std::deque<std::string> names;
  names.push_back(text);
  return names.back().c_str();
}

// Each table's rows as this host holds them; a scenario may move a row before the plugin starts.
std::vector<HostKey>& rowsOf(const KeyTablePlace& place) {
  // Rows are built once per table address, with the count of the first place passed, and then live
  // for the process. A locator moved by moveHostKey therefore stays moved for every later painting
  // and lookup.
  static std::map<std::uint32_t, std::vector<HostKey>> tables;
  auto it = tables.find(place.table);
  if (it == tables.end()) it = tables.emplace(place.table, hostKeys(place.table, place.count)).first;
  return it->second;
}

const KeyTablePlace* placeOf(std::uint32_t table) {
  for (const KeyTablePlace& s : keyTablePlaces()) {
    if (s.table == table) return &s;
  }
  return nullptr;
}

// True for non-empty text made only of digits and signs, such as "3" or "-2"; "3.0" or "1e3" are
// read as floats. Empty text gives false, so a key with no value stores strtof's 0.0f.
bool looksInteger(const std::string& text) {
  for (char c : text) {
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+')) return false;
  }
  return !text.empty();
}

}  // namespace

// One place per section: its name in car-file headers, its host table, the entry count the table
// is painted with, and the descriptor address. The descriptor is 0 where the section has none and
// the parser walks the table itself.
const std::vector<KeyTablePlace>& keyTablePlaces() {
  static const std::vector<KeyTablePlace> places = {
      {"Drivetrain", 0x7C95F0, 15, 0x1659134},  {"Damper", 0x7C94E0, 17, 0x165915C},
      {"SetupRanges", 0x7C96E0, 230, 0},        {"Engine", 0x7CA6D8, 17, 0x16591B0},
      {"Features", 0x7CA698, 1, 0},             {"EngineRanges", 0x7CA6A8, 3, 0},
      {"Gearbox", 0x7CE080, 23, 0x165F214},     {"Tyre", 0x7CCC50, 10, 0x165F1B0},
      {"Suspension", 0x7CE288, 27, 0x165F2CC},  {"Car", 0x7C6578, 18, 0x8EF73C},
      {"Surface", 0x7CBB10, 16, 0},             {"Body", 0x7CAF38, 134, 0x1659AD8},
  };
  return places;
}

void appendKeyTableRows(std::vector<AddressEntry>& rows) {
  for (const KeyTablePlace& s : keyTablePlaces()) {
    const std::vector<HostKey>& keys = rowsOf(s);
    for (std::uint32_t i = 0; i < keys.size(); ++i) {
      // Entry i lies at table + 16 x i: the name pointer at +0, the locator at +8, and zero words
      // at +4 and +12. Drivetrain's entry 1, for instance, lies at 0x7C9600.
      const std::uint32_t at = s.table + 16 * i;
      rows.push_back({EntryKind::global, at, "keyName", wordOf(keep(keys[i].name))});
      rows.push_back({EntryKind::global, at + 4, "keyWord", 0});
      rows.push_back({EntryKind::global, at + 8, "keyLocator", static_cast<std::uint32_t>(keys[i].locator)});
      rows.push_back({EntryKind::global, at + 12, "keyWord", 0});
    }
    // Descriptors get the count at +8 and the table address at +12, the two words parseCarFile
    // reads back before walking a table.
    if (s.descriptor != 0) {
      rows.push_back({EntryKind::global, s.descriptor + 8, "keyCount", s.count});
      rows.push_back({EntryKind::global, s.descriptor + 12, "keyTable", s.table});
    }
  }
}

bool moveHostKey(std::uint32_t table, const std::string& name, std::int32_t locator) {
  const KeyTablePlace* place = placeOf(table);
  if (place == nullptr) return false;
  std::vector<HostKey>& keys = rowsOf(*place);
  for (std::uint32_t i = 0; i < keys.size(); ++i) {
    if (keys[i].name != name) continue;
    keys[i].locator = locator;
    // Writes the new locator into the painted entry's +8 word as well, so a parse that walks the
    // host table sees it. Only the first row of that name moves.
    put(reinterpret_cast<void*>(table + 16 * i), 8, locator);
    return true;
  }
  return false;
}

std::int32_t hostKeyValueOffset(std::uint32_t table, const std::string& name) {
  const KeyTablePlace* place = placeOf(table);
  if (place == nullptr) return -1;
  for (const HostKey& k : rowsOf(*place)) {
    // Reads this host's own rows, not painted memory, so it follows moveHostKey but not a change
    // made directly to the table. MaxRPM, for instance, gives 10412.
    if (k.name == name) return 12 + 4 * k.locator;
  }
  return -1;
}

int parseCarFile(std::istream& text, BlockFor blockFor) {
  const KeyTablePlace* place = nullptr;
  unsigned char* block = nullptr;
  std::string line;
  int stored = 0;
  while (std::getline(text, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      // The section name and an optional wheel index (0 when absent) sit between '[' and the first
      // ']'. Without a ']', find gives npos and the rest of the line is read.
      std::istringstream header(line.substr(1, line.find(']') - 1));
      std::string name;
      int wheel = 0;
      header >> name >> wheel;
      place = nullptr;
      for (const KeyTablePlace& s : keyTablePlaces()) {
        if (name == s.section) place = &s;
      }
      // An unknown section, or one that blockFor maps to no block, is traced once at its header.
      // Its key lines are then skipped silently until the next header.
      block = place == nullptr ? nullptr : blockFor(name, wheel);
      if (block == nullptr) trace("host car section unknown " + line);
      continue;
    }
    if (place == nullptr || block == nullptr) continue;
    std::istringstream in(line);
    std::string key, value;
    in >> key >> value;
    // The table the host's parser walks: the one its descriptor holds now, or its own.
    std::uint32_t table = place->table, count = place->count;
    // The descriptor is read again for each key line, so a table or count placed there is used
    // from the next line on.
    if (place->descriptor != 0) {
      std::memcpy(&count, reinterpret_cast<const void*>(place->descriptor + 8), 4);
      std::memcpy(&table, reinterpret_cast<const void*>(place->descriptor + 12), 4);
    }
    bool found = false;
    for (std::uint32_t i = 0; i < count && !found; ++i) {
      const auto* entry = reinterpret_cast<const std::uint32_t*>(table + 16 * i);
      const auto* name = reinterpret_cast<const char*>(entry[0]);
      if (name == nullptr || key != name) continue;
      found = true;
      // The value lands at byte 12 + 4 x locator of the section's block: Car's MaxFFTorque,
      // locator 4389, goes to +17568. Only the first entry with that name is used.
      unsigned char* at = block + 12 + 4 * entry[2];
      if (looksInteger(value)) {
        const auto v = static_cast<std::int32_t>(std::strtol(value.c_str(), nullptr, 10));
        hostWrite(at, &v, 4);
      } else {
        const float v = std::strtof(value.c_str(), nullptr);
        hostWrite(at, &v, 4);
      }
      ++stored;
    }
    // A key that no entry names is traced and not counted, so the returned number holds only
    // stored values.
    if (!found) trace("host car key unknown " + key);
  }
  return stored;
}

}  // namespace hostsim
