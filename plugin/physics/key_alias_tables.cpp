/*
 * Makes the host's own parser read the plugin's extra setup keys by renaming and extending the
 * host's key tables. Some steps rename entries of a host table in place. Others copy a host
 * table's leading entries into a static plugin array, rename only the copies, append the plugin's
 * own rows of name and field locator, and point the host's table descriptor at the copy with the
 * combined count. buildKeyAliasTables runs every step once in a fixed order. Generated key names
 * are kept in a deque for the life of the process, so the tables' name words stay valid.
 */
#include "plugin/physics/key_alias_tables.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "plugin/host/binding/call_through.h"
#include "plugin/host/model/host_car.h"
#include "plugin/physics/setup_range_reads.h"

namespace kvl::physics {
namespace {

using host::HostKeyEntry;
using host::HostKeyTableDescriptor;
using host::HostWord;
using host::KeyAliasTable;

// The name pointer is narrowed through uintptr_t into a HostWord, so the address must fit in a
// HostWord to survive the cast.
HostWord wordOf(const void* p) noexcept { return static_cast<HostWord>(reinterpret_cast<std::uintptr_t>(p)); }

// A row the plugin appends: its key name, and the field locator that becomes the entry's third
// word. The entry's second and fourth words are written as 0.
struct OwnRow {
  const char* name;
  std::int32_t fieldLocator;
};

struct Rename {
  const char* from;
  const char* to;
};

// Passes every pair to KeyAliasTable::rename for this one entry. With an empty list the entry is
// left as it was.
void applyRenames(HostKeyEntry& entry, std::initializer_list<Rename> renames) noexcept {
  for (const Rename& r : renames) KeyAliasTable::rename(entry, r.from, r.to);
}

// Resolves a host virtual address to its place in this process and treats it as an array of key
// entries. The caller gives how many entries to walk.
HostKeyEntry* hostTable(std::uint32_t virtualAddress) {
  return static_cast<HostKeyEntry*>(host::HostAddress(virtualAddress).resolve());
}
void* hostAddress(std::uint32_t virtualAddress) { return host::HostAddress(virtualAddress).resolve(); }

// Edits the host's own table, so the host's parser sees the new names with no copy. Only the first
// `visited` entries are touched.
void renameInPlace(HostKeyEntry* entries, std::size_t visited, std::initializer_list<Rename> renames) {
  for (std::size_t i = 0; i < visited; ++i) applyRenames(entries[i], renames);
}

// Copies `visited` host entries into the plugin table (renaming the copies), appends the own
// rows and installs the table in the descriptor.
void copyAndInstall(HostKeyEntry* plugin, const HostKeyEntry* table, std::size_t visited, const OwnRow* own,
                    std::size_t ownCount, void* descriptor, std::initializer_list<Rename> renames = {}) {
  // The host rows keep their order at indices 0 to visited - 1, so `plugin` must hold visited +
  // ownCount entries. The drivetrain copy, for example, is 15 host rows and 54 own rows (1 + 40
  // brake + 11 wear + 2 gear).
  std::memcpy(plugin, table, visited * sizeof(HostKeyEntry));
  // Renames reach only the copies, so the host's original table keeps its names unless
  // renameInPlace was run on it before.
  for (std::size_t i = 0; i < visited; ++i) applyRenames(plugin[i], renames);
  // Names are stored as pointers, so every own-row name must outlive the table: string literals or
  // texts returned by keep().
  for (std::size_t i = 0; i < ownCount; ++i) plugin[visited + i] = HostKeyEntry{wordOf(own[i].name), 0, own[i].fieldLocator, 0};
  HostKeyTableDescriptor::setTable(descriptor, plugin);
  // The count covers both parts, for example 15 + 54 = 69 for the drivetrain table.
  HostKeyTableDescriptor::setCount(descriptor, static_cast<std::int32_t>(visited + ownCount));
}

// Names the plugin makes at start-up live here for the life of the process.
const char* keep(const std::string& name) {
  // A deque never moves its strings, so their texts stay where the tables point.
  static std::deque<std::string>* names = new std::deque<std::string>();
  // The stored copy's text is returned, not the argument's, because every caller passes a
  // temporary string. The deque is allocated and never freed, so it is not destroyed at exit while
  // the tables still point into it.
  names->push_back(name);
  return names->back().c_str();
}

// Drivetrain: DriveTrain_QZR, ten brake keys per corner (60 locators apart), brake temperature
// and wear keys, gear actuator times.
std::vector<OwnRow> drivetrainRows() {
  std::vector<OwnRow> rows = {{"DriveTrain_QZR", 397}};
  static const char* const kBrake[10] = {"BrakeMass", "BrakeConvFtr", "BrakeLayerMassPct", "BrakeRadiusEff",
                                          "BrakeSpecHeat", "BrakeHeatAbsRatio", "BrakePlateArea", "BrakeVentArea",
                                          "BrakeIntConvec", "BrakePistonArea"};
  static const char* const kCorner[4] = {"LF", "RF", "LR", "RR"};
  for (int c = 0; c < 4; ++c) {
    for (int k = 0; k < 10; ++k) {
      // The locator is 87 + 60c + 4k: keys of one corner sit 4 apart and corners sit 60 apart. For
      // example, BrakeSpecHeat (k = 4) of RF (c = 1) is 87 + 60 + 16 = 163, and
      // BrakePistonArea_RR_QZR is 87 + 180 + 36 = 303.
      rows.push_back({keep(std::string(kBrake[k]) + "_" + kCorner[c] + "_QZR"), 87 + 60 * c + 4 * k});
    }
  }
  static const char* const kWear[11] = {"BrakeTempThresholdLow_QZR", "BrakeTempThresholdHigh_QZR",
                                         "BrakeTempThresholdMid_QZR", "BrakeTempWearThresholdLow_QZR",
                                         "BrakeWearFactor_QZR",       "BrakeForceWearFactor_QZR",
                                         "LowBrakeTempCOF_QZR",       "MidBrakeTempCOF_QZR",
                                         "HighBrakeTempCOF_QZR",      "WornBrakeCOF_QZR",
                                         "BrakeWearLimit_QZR"};
  // The wear keys take locators 315, 319 and so on up to 355 (315 + 4 x 10), in kWear's order.
  for (int k = 0; k < 11; ++k) rows.push_back({kWear[k], 315 + 4 * k});
  rows.push_back({"GearActuatorDisengageTime_QZR", 666});
  rows.push_back({"GearActuatorEngageTime_QZR", 670});
  return rows;
}

// Eleven rows appended after the host's 17 damper entries, which fills damperTable's 17 + 11.
const OwnRow kDamperRows[] = {
    {"HighSpeedBreakReboundFront_QZR", 303}, {"HighSpeedDampingReboundFront_QZR", 307},
    {"HighSpeedBreakReboundRear_QZR", 311},  {"HighSpeedDampingReboundRear_QZR", 315},
    {"BumpStopStiffnessFront_QZR", 319},     {"BumpStopDampingBumpFront_QZR", 323},
    {"BumpStopDampingReboundFront_QZR", 327}, {"BumpStopStiffnessRear_QZR", 331},
    {"BumpStopDampingBumpRear_QZR", 335},    {"BumpStopDampingReboundRear_QZR", 339},
    {"HandbrakePercentage_QZR", 347},
};

// Zero-pads the number to two digits, so 3 becomes "03". The four-byte buffer fits up to three
// digits, and snprintf truncates anything longer. The callers pass 0 to 15.
std::string twoDigits(int n) {
  char text[4];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

// Yields 116 rows (1 + 13 turbo + 12 gallery + 64 curve + 26 others), the second part of
// engineTable's size.
std::vector<OwnRow> makeEngineRows() {
  std::vector<OwnRow> rows = {{"EngineType_QZR", 2491}};
  static const OwnRow kTurbo[] = {
      {"TurboInertia_QZR", 3},           {"TurboCompressorCoefficient_QZR", 7}, {"TurboTurbineCoefficient_QZR", 11},
      {"TurboMinBlowOffPressure_QZR", 15}, {"TurboMaxBlowOffPressure_QZR", 19}, {"TurboBlowOffCoefficient_QZR", 23},
      {"TurboMinWasteGatePressure_QZR", 27}, {"TurboMaxWasteGatePressure_QZR", 31},
      {"TurboWasteGateCoefficient_QZR", 35}, {"TurboLinearFrictionFactor_QZR", 43},
      {"TurboSquareFrictionFactor_QZR", 47}, {"TurboMaxOilFlowPressure_QZR", 51}, {"TurboMinOilFlowPressure_QZR", 55}};
  rows.insert(rows.end(), std::begin(kTurbo), std::end(kTurbo));
  for (int n = 0; n < 4; ++n) {
    // Within one index the three gallery keys sit 4 apart, and indices sit 16 apart. Index 02
    // gives 99, 103 and 107.
    rows.push_back({keep("MaxOilGalleryFlowPressure_" + twoDigits(n) + "_QZR"), 67 + 16 * n});
    rows.push_back({keep("MinOilGalleryFlowPressure_" + twoDigits(n) + "_QZR"), 71 + 16 * n});
    rows.push_back({keep("MinOilFlowRatePercentage_" + twoDigits(n) + "_QZR"), 75 + 16 * n});
  }
  // The RPM and torque keys interleave 8 apart: Tq_00_RPM_QZR is at 2193 and Tq_00_QZR at 2197, up
  // to 2313 and 2317 for index 15. The back-pressure pairs then continue from 2321.
  for (int n = 0; n < 16; ++n) rows.push_back({keep("Tq_" + twoDigits(n) + "_RPM_QZR"), 2193 + 8 * n});
  for (int n = 0; n < 16; ++n) rows.push_back({keep("Tq_" + twoDigits(n) + "_QZR"), 2197 + 8 * n});
  for (int n = 0; n < 16; ++n) rows.push_back({keep("TurboTurbineBackPressure_" + twoDigits(n) + "_AV_QZR"), 2321 + 8 * n});
  for (int n = 0; n < 16; ++n) rows.push_back({keep("TurboTurbineBackPressure_" + twoDigits(n) + "_QZR"), 2325 + 8 * n});
  static const OwnRow kRest[] = {
      {"CylinderVolume_QZR", 2449},
      {"DissipatedHeatFraction_QZR", 2471},
      {"InletPipeAirFlowCoefficient_QZR", 2475},
      {"OutletPipeAirFlowCoefficient_QZR", 2479},
      {"InletPipeArea_QZR", 2483},
      {"OutletPipeArea_QZR", 2487},
      {"IdleSpeedThrottle_QZR", 2495},
      {"TurboHosingDamageLossCoefficient_QZR", 2499},
      {"EngineHeatTransferCoefficient_QZR", 2506},
      {"EngineCoolantDuctArea_QZR", 2510},
      {"EngineCoolantHeatStateMassUpperBound_QZR", 2518},
      {"ThermostatOpeningTemperature_QZR", 2522},
      {"WaterPumpMassFlowRate_QZR", 2526},
      {"RadiatorCoolantHeatStateMassUpperBound_QZR", 2532},
      {"RadiatorCoolantMassLowerBound_QZR", 2536},
      {"RadiatorCoolantMassUpperBound_QZR", 2540},
      {"RadiatorArea_QZR", 2544},
      {"BaseAirCooling_QZR", 2548},
      {"VelocityAirCooling_QZR", 2552},
      {"OilCapacity_QZR", 2564},
      {"OilPumpOutput_QZR", 2568},
      {"TorqueCut_QZR", 2572},
      {"EngineMass_QZR", 2588},
      {"CylinderOilFrictionTorqueCoefficient_QZR", 2576},
      {"HighTemperatureFrictionLossTorqueCoefficient_QZR", 2580},
      {"FrictionLossTemperatureThreshold_QZR", 2584},
  };
  rows.insert(rows.end(), std::begin(kRest), std::end(kRest));
  return rows;
}

// Built on first use and kept as a function-local static. The keep() names are therefore made only
// once, however often extendEngineKeys runs.
const std::vector<OwnRow>& engineRows() {
  static const std::vector<OwnRow> rows = makeEngineRows();
  return rows;
}

const OwnRow kGearboxRows[] = {{"UpShiftDelay_QZR", 83}, {"DownShiftDelay_QZR", 87}, {"ClutchHelpDecrement_QZR", 91}};
const OwnRow kTyreRows[] = {{"CarcassThickness_QZR", 36},         {"SideWallHeight_QZR", 56}, {"PressureRatio_QZR", 8},
                            {"CarcassStiffnessVertical_QZR", 52}, {"PressureFuncFtr_QZR", 60}, {"FlexHeatFtr_QZR", 64}};
const OwnRow kSuspensionRows[] = {{"BumpStopRebound_QZR", 124},           {"TopMountDamageForceThreshold_QZR", 585},
                                  {"TopMountDamageMaxForce_QZR", 589},    {"AxisInclinationDamageAngle_QZR", 593},
                                  {"HubDamageTorqueThreshold_QZR", 597},  {"HubDamageMaxTorque_QZR", 601}};
const OwnRow kForceFeedbackRows[] = {{"FrontDownforce_QZR", 0x7C}, {"RearDownforce_QZR", 0x80}};

// The plugin's tables: fixed for the life of the process, the host's parser walks them.
HostKeyEntry drivetrainTable[15 + 54];
// Each size is the number of host entries copied plus the number of rows appended. The install
// calls below must pass no more than these counts.
HostKeyEntry damperTable[17 + 11];
HostKeyEntry engineTable[17 + 116];
HostKeyEntry gearboxTable[23 + 3];
HostKeyEntry tyreTable[10 + 6];
HostKeyEntry suspensionTable[27 + 6];
HostKeyEntry forceFeedbackTable[18 + 2];

}  // namespace

void aliasDrivetrainKeys() {
  // The host's own entry takes the new name first, so both tables carry it.
  renameInPlace(hostTable(0x7C95F0), 15, {{"WheelInertia", "ShiftLatency_QZR"}});
  // Kept static so the 40 generated brake names go through keep() only once.
  static const std::vector<OwnRow> rows = drivetrainRows();
  copyAndInstall(drivetrainTable, hostTable(0x7C95F0), 15, rows.data(), rows.size(), hostAddress(0x1659134));
}

void extendDamperKeys() {
  copyAndInstall(damperTable, hostTable(0x7C94E0), 17, kDamperRows, std::size(kDamperRows), hostAddress(0x165915C));
}

void aliasSetupRangeKeys() {
  // These are in-place renames with no copy, so the host's parser still stores each value at the
  // old key's locator, now under the new name. This must happen before learnSetupRangePlaces reads
  // the renamed rows.
  renameInPlace(hostTable(0x7C96E0), 230,
                {{"Gear0OptionsMin", "CenterDiffMapLockPctMin_QZR"},
                 {"Gear0OptionsMax", "CenterDiffMapLockPctMax_QZR"},
                 {"Gear1OptionsMin", "FrontDiffMapLockPctMin_QZR"},
                 {"Gear1OptionsMax", "FrontDiffMapLockPctMax_QZR"},
                 {"Gear2OptionsMin", "RearDiffMapLockPctMin_QZR"},
                 {"Gear2OptionsMax", "RearDiffMapLockPctMax_QZR"},
                 {"Gear3OptionsMin", "Features_QZR"},
                 {"Gear3OptionsMax", "TorqueSplit_QZR"},
                 {"Gear4OptionsMin", "FrontTyreCoolingFtr_QZR"},
                 {"Gear4OptionsMax", "RearTyreCoolingFtr_QZR"},
                 {"Gear5OptionsMin", "TyreHeatFlowFtr_QZR"},
                 {"Gear5OptionsMax", "DriveTrainLoss_QZR"},
                 {"Gear6OptionsMin", "TyrePerformancePctT_QZR"},
                 {"Gear6OptionsMax", "TyrePerformancePctG_QZR"},
                 {"Gear7OptionsMin", "TyrePerformancePctS_QZR"},
                 {"FrontBrakes", "FrontBrakeVelSlope_QZR"},
                 {"RearBrakes", "RearBrakeVelSlope_QZR"},
                 {"FrontBrake1Mass", "BumpStopStiffnessMin_QZR"},
                 {"FrontBrake1Inertia", "BumpStopStiffnessMax_QZR"},
                 {"FrontBrake1Diameter", "BumpStopStiffnessStep_QZR"},
                 {"FrontBrake1RadiusEff", "BumpStopDampingMin_QZR"},
                 {"FrontBrake1SpecHeat", "BumpStopDampingMax_QZR"},
                 {"FrontBrake1HeatAbsRatio", "BumpStopDampingStep_QZR"}});
  // The renamed rows' locators say where the game's parser puts the values that no fixed offset
  // is known for.
  learnSetupRangePlaces(hostTable(0x7C96E0), 230);
}

void extendEngineKeys() {
  const auto& rows = engineRows();
  copyAndInstall(engineTable, hostTable(0x7CA6D8), 17, rows.data(), rows.size(), hostAddress(0x16591B0));
}

// Only the table's first entry is walked.
void aliasFeaturesKey() { renameInPlace(hostTable(0x7CA698), 1, {{"Dummy", "Features_QZR"}}); }

void aliasEngineRangeKeys() {
  // Three entries are walked, and the three pairs replace the min, max and step keys.
  renameInPlace(hostTable(0x7CA6A8), 3,
                {{"DummyMin", "IdleRPM_QZR"}, {"DummyMax", "MaxTorque_QZR"}, {"DummyStep", "BrakeCoefficient_QZR"}});
}

void extendGearboxKeys() {
  copyAndInstall(gearboxTable, hostTable(0x7CE080), 23, kGearboxRows, std::size(kGearboxRows), hostAddress(0x165F214));
}

void aliasTyreKeys() {
  // The renames reach only the copies, so the host's table keeps its old names. The six tyre rows
  // land at indices 10 to 15.
  copyAndInstall(tyreTable, hostTable(0x7CCC50), 10, kTyreRows, std::size(kTyreRows), hostAddress(0x165F1B0),
                 {{"CarcassRadius", "CarcassRadius_QZR"},
                  {"TreadDepth", "TreadDepth_QZR"},
                  {"ReferenceFriction", "Performance_QZR"},
                  {"CarcassStiffnessLateral", "CarcassStiffnessLateral_QZR"},
                  {"CarcassStiffnessTorsional", "CarcassStiffnessTorsional_QZR"},
                  {"CarcassWidth", "CarcassWidth_QZR"},
                  {"TreadWidth", "TreadWidth_QZR"},
                  {"TreadCoverage", "TreadCoverage_QZR"},
                  {"HubOffset", "HubOffset_QZR"}});
}

void aliasSuspensionKeys() {
  copyAndInstall(suspensionTable, hostTable(0x7CE288), 27, kSuspensionRows, std::size(kSuspensionRows),
                 hostAddress(0x165F2CC), {{"vecDriveAxleJointPos_VF", "vecPosOffset_QZR"}});
}

void aliasForceFeedbackKeys() {
  // The table and descriptor come from host accessors rather than fixed addresses. The copy,
  // rename and install follow the same pattern as the other tables.
  copyAndInstall(forceFeedbackTable, static_cast<HostKeyEntry*>(host::forceFeedbackKeyTable()), 18, kForceFeedbackRows,
                 std::size(kForceFeedbackRows), host::forceFeedbackKeyDescriptor(),
                 {{"MaxFFTorque", "ForceFeedbackSensitivity_QZR"}, {"SubTics", "reserved_QZR"}});
}

void aliasPhysicsRevisionKey() {
  // Renamed in place, walking sixteen entries.
  renameInPlace(static_cast<HostKeyEntry*>(host::physicsRevisionKeyTable()), 16,
                {{"MaxExpirableCount", "PhysicsRevision_QZR"}});
}

// Runs each table step once, in this order, and ends with the host's body-key extension.
void buildKeyAliasTables() {
  aliasDrivetrainKeys();
  extendDamperKeys();
  aliasSetupRangeKeys();
  extendEngineKeys();
  aliasFeaturesKey();
  aliasEngineRangeKeys();
  extendGearboxKeys();
  aliasTyreKeys();
  aliasSuspensionKeys();
  aliasForceFeedbackKeys();
  aliasPhysicsRevisionKey();
  host::extendBodyKeys();
}

}  // namespace kvl::physics
