/*
 * Runs the plugin's car-parameter pass on a freshly loaded host car. It first captures the parsed
 * force-feedback sensitivity once per car-file read, runs the part set-ups and range-checks the
 * chassis values. It then installs tyre compounds on each wheel, derives the tyre and time-scaled
 * values, and writes two of them into host code. The globals published here keep their defaults
 * until the first pass. ConvertedBlocks, keyed on the car-file read count, stop in-place
 * conversions from being applied twice when state 13 repeats without a new read.
 */
#include "plugin/physics/car_load_pass.h"

#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "plugin/foundation/settings/settings_catalogue.h"
#include "plugin/host/binding/call_through.h"
#include "plugin/host/binding/memory_patch.h"
#include "plugin/host/model/host_car.h"
#include "plugin/host/model/host_car_setup.h"
#include "plugin/physics/car_file_reads.h"
#include "plugin/physics/car_load_maths.h"
#include "plugin/physics/car_part_setups.h"
#include "plugin/physics/car_setup.h"
#include "plugin/physics/setup_parameter_check.h"
#include "plugin/physics/tyre_compounds.h"

namespace kvl::physics {

float tyreDerivedA = 0.4f;
float tyreDerivedB = 0.15f;
float tyreDerivedC = 0.2f;
float timeScaled500 = 500.0f;
float timeScaled800 = 800.0f;
float timeScaled4000 = 4000.0f;
// True before any pass; false while a pass runs, then whether every set-up completed.
bool carParametersLoaded = true;

CarPartSetups& carPartSetups() noexcept {
  static CarPartSetups setups;
  return setups;
}

namespace {

using host::fieldAt;

constexpr std::uint32_t kTyreDerivedCodeSite = 0x53DAA6;
constexpr std::uint32_t kTimeScaledCodeSite = 0x4F13A7;

// The blocks the pass converts in place, each once per car file the host reads: a second state
// 13 without a new read (a restart) leaves them as they are.
ConvertedBlocks& rescaledTables() {
  static ConvertedBlocks blocks;
  return blocks;
}
ConvertedBlocks& parameterBlocks() {
  static ConvertedBlocks blocks;
  return blocks;
}
// The force-feedback sensitivity as the car file gave it: every pass applies the driver's
// settings of that moment to it.
float parsedSensitivity = 0.0f;

// Runs one part's set-up. An exception ends that set-up only: its cause is logged and the pass
// goes on with the remaining steps, so that nothing of the previous car stays. False when it threw.
template <typename SetUp>
bool runSetUp(SetUp setUp) {
  try {
    setUp();
    return true;
  } catch (const std::exception& e) {
    appendSetupErrorLine(std::string("car parameters not loaded: ") + e.what());
  } catch (...) {
    appendSetupErrorLine("car parameters not loaded");
  }
  return false;
}

// Writes the float's four bytes into host code at the given site.
void writeCodeFloat(std::uint32_t site, float value) {
  host::MemoryPatch patch(host::HostAddress(site).resolve(), &value, 4);
  patch.apply();
}

void detachListNodes(void* car) {
  for (std::size_t offset : host::HostCar::kListNodes) host::HostListNode::detach(static_cast<std::uint8_t*>(car) + offset);
}

bool runPartSetups(void* car) {
  const CarPartSetups& s = carPartSetups();
  auto* c = static_cast<std::uint8_t*>(car);
  bool complete = true;
  // runSetUp comes before && complete so that a failure in an earlier part does not short-circuit
  // the later set-ups.
  if (s.engine) complete = runSetUp([&] { s.engine(c + host::HostCar::kEngineModel); }) && complete;
  if (s.differential) complete = runSetUp([&] { s.differential(c + host::HostCar::kEngine); }) && complete;
  if (s.drivetrain) complete = runSetUp([&] { s.drivetrain(c + host::HostCar::kDrivetrain); }) && complete;
  return complete;
}

// Without setup ranges nothing is checked; each value is checked against the minimum and maximum
// read from the ranges, with index −1.
void checkChassisRanges(void* block) {
  const void* ranges = host::hostCarSetupRanges();
  if (ranges == nullptr) return;
  using R = CarSetupRanges;
  using B = CarParameterBlock;
  auto check = [&](std::size_t value, std::size_t minimum, std::size_t maximum, const char* name) {
    checkSetupParameter(&fieldAt<float>(block, value), fieldAt<float>(ranges, minimum), fieldAt<float>(ranges, maximum),
                        name, -1);
  };
  check(B::kSteeringLock, R::kSteeringLockMin, R::kSteeringLockMax, "MaxSteeringLock");
  check(B::kFrontRollBar, R::kFrontRollBarMin, R::kFrontRollBarMax, "FrontRollBarStiffness");
  check(B::kRearRollBar, R::kRearRollBarMin, R::kRearRollBarMax, "RearRollBarStiffness");
}

bool installCompounds(void* car, void* block, const CompoundSet& compounds, const std::uint8_t (*snapshot)[788],
                      TyreDerived& derived) {
  bool complete = true;
  if (carPartSetups().beforeWheels) carPartSetups().beforeWheels(host::hostCarSetupRanges());
  for (int i = 0; i < 4; ++i) {
    void* wheel = host::HostCar::wheel(car, i);
    if (wheel == nullptr) continue;
    if (std::uint8_t* record = host::HostWheel::tyreRecord(wheel)) {
      // The record's word at +12 selects the compound.
      const CompoundRecord& c = compounds[compoundIndexFor(fieldAt<std::uint32_t>(record, 12))];
      applyCompoundToTyreRecord(c, record);
      applyCompoundToWheelPart(c, host::HostWheel::secondPart(wheel));
    }
    const std::uint8_t* s = snapshot[i];
    addWheel(derived, fieldAt<float>(s, 124), fieldAt<float>(s, 140));
    // Written after every wheel, so the last wheel with both values above 0 decides the block's
    // value.
    if (derived.sum && block != nullptr) fieldAt<float>(block, CarParameterBlock::kTyreSum) = *derived.sum;
    if (carPartSetups().wheel) complete = runSetUp([&] { carPartSetups().wheel(wheel, i, s); }) && complete;
  }
  return complete;
}

void rescaleTables(void* car, float s, std::uint32_t reads) {
  auto* table = static_cast<std::uint8_t*>(host::HostCar::table(car));
  // Without this check a restart would multiply the table by s a second time.
  if (table == nullptr || rescaledTables().converted(table, reads)) return;
  rescaleCarTable(table, s);
  rescaledTables().remember(table, reads);
}

void applyForceFeedbackSensitivity(void* block) {
  // The per-car option is taken over the per-surface one for the block's surface.
  const std::int32_t surface = fieldAt<std::int32_t>(block, CarParameterBlock::kSurface);
  const std::int32_t perSurface = ForceFeedbackSensitivityOption(surface).read();
  const std::int32_t perCar = ForceFeedbackSensitivityOption(surface, host::hostCurrentCarNumber()).read();
  fieldAt<float>(block, CarParameterBlock::kFfbSensitivity) =
      applySensitivity(parsedSensitivity, sensitivityFactor(perCar, perSurface));
}

}  // namespace

float carTimeScale(const void* car) noexcept {
  const void* block = host::HostCar::parameterBlock(car);
  return block == nullptr ? 1.0f : timeScaleFor(fieldAt<float>(block, CarParameterBlock::kTimeDivisor));
}

bool loadCarParameters(void* car, const std::uint8_t (*snapshot)[788]) {
  const std::uint32_t reads = carFileReads();
  void* block = host::HostCar::parameterBlock(car);
  // The field is read only once per read, because later passes write the adjusted sensitivity into
  // the same field and reading it again would apply the factor twice.
  if (block != nullptr && !parameterBlocks().converted(block, reads)) {
    parsedSensitivity = fieldAt<float>(block, CarParameterBlock::kFfbSensitivity);
    parameterBlocks().remember(block, reads);
  }
  detachListNodes(car);
  auto compounds = std::make_unique<CompoundSet>();
  buildTyreCompounds(*compounds);
  // Cleared before the set-ups, so code reading the flag during the pass sees the parameters as
  // not loaded.
  carParametersLoaded = false;
  bool complete = runPartSetups(car);
  if (block != nullptr) checkChassisRanges(block);

  TyreDerived derived;
  complete = installCompounds(car, block, *compounds, snapshot, derived) && complete;
  // Runs after all four wheels, so the deviation is added to b and c once.
  finish(derived);
  tyreDerivedA = derived.a;
  tyreDerivedB = derived.b;
  tyreDerivedC = derived.c;
  // Only c also goes into host code.
  writeCodeFloat(kTyreDerivedCodeSite, tyreDerivedC);

  // A divisor of 0.714 gives s = 0.001: 500 becomes 0.5, the code float becomes 11, 800 becomes
  // 0.8 and 4000 becomes 4.
  const float s = carTimeScale(car);
  rescaleTables(car, s, reads);
  timeScaled500 = s * 500.0f;
  writeCodeFloat(kTimeScaledCodeSite, s * 11000.0f);
  timeScaled800 = s * 800.0f;
  timeScaled4000 = s * 4000.0f;

  if (block != nullptr) applyForceFeedbackSensitivity(block);
  carParametersLoaded = complete;
  return complete;
}

// The outer catch swallows anything the logging itself throws, so the function keeps its noexcept
// promise and returns false after any failure.
bool loadCarParametersLogged(void* car, const std::uint8_t (*snapshot)[788]) noexcept {
  try {
    try {
      return loadCarParameters(car, snapshot);
    } catch (const std::exception& e) {
      appendSetupErrorLine(std::string("car parameters not loaded: ") + e.what());
    } catch (...) {
      appendSetupErrorLine("car parameters not loaded");
    }
  } catch (...) {
  }
  return false;
}

}  // namespace kvl::physics
