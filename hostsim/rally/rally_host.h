#pragma once
// The host's rally and stage tables, its car-state records (the player records the game modes
// hold) and the host functions that build, copy and reset them.
#include <cstdint>
#include <string>
#include <vector>

#include "hostsim/core/address_table.h"

namespace hostsim {

std::vector<AddressEntry> rallyHostEntries();

constexpr std::uint32_t kCarStateSize = 16048;
constexpr std::uint32_t kRallyRecordSize = 232;
// The service crew's two words of an event record: the skill first (+144), the number of mechanics
// second (+148). Only the plugin writes them and reads them back (its repair list, through the
// stage record); what the game itself reads there is not known. This host reads them in the order
// the plugin's reader uses, so a writer that disagreed with that reader shows as a swapped crew.
constexpr std::uint32_t kRallyRecordSkill = 144, kRallyRecordMechanics = 148;
constexpr std::uint32_t kStageTableSize = 41164;

// The host's table of car-state records (the address the host gives every record's first word).
std::uint32_t carStateTableAddress();
// Player record i.
unsigned char* playerRecord(int i);
unsigned char* rallyTable();           // active table at +792, built-in records at +796
unsigned char* builtInRallyRecords();  // 7 records
unsigned char* stageTable();
// "mechanics M skill S" of an event record, read in that order.
std::string rallyRecordCrew(const unsigned char* record);
// The entry marked selected (mark word 0), or -1 when none or several are.
int selectedStageEntry();

}  // namespace hostsim
