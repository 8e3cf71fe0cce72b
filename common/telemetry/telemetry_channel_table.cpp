/*
 * Builds and serves the table of telemetry channels. Static tables of car-wide and per-wheel
 * entries give each channel's kind, the record it reads and the offset within it. build binds
 * these entries to one car's records, or to a shared zero block, and clears any selection; select
 * then picks the active channels in order. packRow packs their current values into one row, which
 * rowSize, writeHeader and writeValues measure and print in that same order, so the calls go
 * build, then select, then packRow.
 */
#include "common/telemetry/telemetry_channel_table.h"

#include <cstdio>
#include <cstring>

#include "common/text/date_time_text.h"

namespace kvl {

namespace {

// Kind picks the channel class that makeChannel creates; Source and WheelSource pick the base
// address that an entry's offset is added to.
enum class Kind { FileTime, Unsigned, Int, Float, Vector, CarVector, Angle };
enum class Source { SampleTime, Replay, Race, Game, Car, CarFrame };
enum class WheelSource { Brake, Wheel, Wear };

struct CarChannelEntry {
  const char* name;
  Kind kind;
  Source source;
  uint32_t offset;  // byte offset in the host record (for CarFrame: in the cache)
};

// Turns a cache field into an offset, so CarFrame entries resolve like record offsets, relative to
// the table's own carFrame_.
#define FRAME_OFFSET(field) static_cast<uint32_t>(offsetof(CarFrameCache, field))

// Channels are added in this order, which becomes the order of order_; add keeps only the first
// entry of a name.
const CarChannelEntry kCarChannels[] = {
    {"utcSystemTime", Kind::FileTime, Source::SampleTime, 0},
    {"totalSteps", Kind::Unsigned, Source::Replay, 1620076},
    {"progress", Kind::Float, Source::Race, 316},
    {"raceTime", Kind::Float, Source::Race, 320},
    {"speed", Kind::Float, Source::Race, 12},
    {"engineRotation", Kind::Float, Source::Race, 16},
    {"gear", Kind::Int, Source::Race, 368},
    {"driveLineLocation", Kind::Float, Source::Race, 32},
    {"travelDistance", Kind::Float, Source::Race, 36},
    {"distanceToEnd", Kind::Float, Source::Race, 40},
    {"stage", Kind::Int, Source::Game, 1840},
    {"car", Kind::Int, Source::Game, 1844},
    {"steering", Kind::Float, Source::Game, 2820},
    {"throttle", Kind::Float, Source::Game, 2824},
    {"brake", Kind::Float, Source::Game, 2828},
    {"handbrake", Kind::Float, Source::Game, 2832},
    {"clutch", Kind::Float, Source::Game, 2836},
    {"footbrakePressure", Kind::Float, Source::Car, 1312},
    {"handbrakePressure", Kind::Float, Source::Car, 1328},
    {"radiatorCoolantHeatState.temperature", Kind::Float, Source::Car, 4464},
    {"engineCoolantHeatState.temperature", Kind::Float, Source::Car, 4472},
    {"engineTemperature", Kind::Float, Source::Car, 5004},
    {"position", Kind::Vector, Source::Car, 320},
    {"vecRelativeLinearVelocity", Kind::Vector, Source::Car, 448},
    {"vecRelativeAngularVelocity", Kind::Vector, Source::Car, 400},
    {"vecRelativeLinearAcceleration", Kind::Vector, Source::Car, 560},
    {"vecRelativeAngularAcceleration", Kind::Vector, Source::Car, 576},
    {"vecLinearVelocityCar", Kind::CarVector, Source::CarFrame, FRAME_OFFSET(linearVelocity)},
    {"vecAngularVelocityCar", Kind::CarVector, Source::CarFrame, FRAME_OFFSET(angularVelocity)},
    {"vecLinearAccelerationCar", Kind::CarVector, Source::CarFrame, FRAME_OFFSET(linearAcceleration)},
    {"vecAngularAccelerationCar", Kind::CarVector, Source::CarFrame, FRAME_OFFSET(angularAcceleration)},
    {"vecAvgLinearAccelerationCar", Kind::CarVector, Source::CarFrame, FRAME_OFFSET(avgLinearAcceleration)},
    {"vecAvgAngularAccelerationCar", Kind::CarVector, Source::CarFrame, FRAME_OFFSET(avgAngularAcceleration)},
    {"roll", Kind::Angle, Source::CarFrame, FRAME_OFFSET(roll)},
    {"pitch", Kind::Angle, Source::CarFrame, FRAME_OFFSET(pitch)},
    {"yaw", Kind::Angle, Source::CarFrame, FRAME_OFFSET(yaw)},
};

struct WheelChannelEntry {
  const char* format;  // "%s" takes the wheel's prefix; an indexed name takes the index too
  Kind kind;
  WheelSource source;
  uint32_t offset;
  uint32_t count;   // 1, or 8 for the indexed names
  uint32_t stride;  // bytes between indexed elements
};

// Each wheel gets 17 single channels and two indexed ones of 8, 33 in all. For example,
// "LF.segmentData[3].temperature" reads the float at 1920 + 12*3 = 1956 in the LF wheel record.
const WheelChannelEntry kWheelChannels[] = {
    {"%s.brakeDiskLayerTemp", Kind::Unsigned, WheelSource::Brake, 124, 1, 0},
    {"%s.brakeDiskTemp", Kind::Unsigned, WheelSource::Brake, 140, 1, 0},
    {"%s.brakeWear", Kind::Unsigned, WheelSource::Brake, 196, 1, 0},
    {"%s.deflection", Kind::Float, WheelSource::Wheel, 1468, 1, 0},
    {"%s.deflectionVelocity", Kind::Float, WheelSource::Wheel, 1484, 1, 0},
    {"%s.innerBumpDeflectionVelocity", Kind::Float, WheelSource::Wheel, 3816, 1, 0},
    {"%s.outerBumpDeflectionVelocity", Kind::Float, WheelSource::Wheel, 3820, 1, 0},
    {"%s.temperature", Kind::Float, WheelSource::Wheel, 1812, 1, 0},
    {"%s.pressure", Kind::Float, WheelSource::Wheel, 1816, 1, 0},
    {"%s.segmentData[%zu].temperature", Kind::Float, WheelSource::Wheel, 1920, 8, 12},
    {"%s.treadTemperature", Kind::Float, WheelSource::Wheel, 2012, 1, 0},
    {"%s.tyreTemperature", Kind::Float, WheelSource::Wheel, 2016, 1, 0},
    {"%s.currentTyreSegment", Kind::Unsigned, WheelSource::Wheel, 2020, 1, 0},
    {"%s.rollbarForce", Kind::Float, WheelSource::Wheel, 3696, 1, 0},
    {"%s.springForce", Kind::Float, WheelSource::Wheel, 3700, 1, 0},
    {"%s.dampingForce", Kind::Float, WheelSource::Wheel, 3704, 1, 0},
    {"%s.strutForce", Kind::Float, WheelSource::Wheel, 3708, 1, 0},
    {"%s.helperSpringActive", Kind::Int, WheelSource::Wheel, 3800, 1, 0},
    {"%s.wear[%zu]", Kind::Float, WheelSource::Wear, 0, 8, 4},
};

// Index w here matches wheel[w], wear[w] and brake block w, so the prefix names the record that
// the channel reads.
const char* const kWheelPrefixes[4] = {"LF", "RF", "LB", "RB"};

// Brake blocks lie in the car record itself, one per wheel: wheel 2 ("LB") starts at 3032 + 200*2
// = 3432, so its brakeWear reads offset 3432 + 196 = 3628.
constexpr uint32_t kBrakeBlockOffset = 3032;
constexpr uint32_t kBrakeBlockStride = 200;
// Eight floats, matching the count of 8 and stride of 4 of the "%s.wear[%zu]" entry.
constexpr size_t kWearArraySize = 8 * sizeof(float);

const unsigned char* at(const void* base, uint32_t offset) {
  return static_cast<const unsigned char*>(base) + offset;
}

// Only CarVector and Angle channels receive the car and the cache; every other kind gets just its
// source address.
std::shared_ptr<TelemetryChannel> makeChannel(Kind kind, std::string name, const void* source, const void* car,
                                              CarFrameCache* cache) {
  switch (kind) {
    case Kind::FileTime: return std::make_shared<FileTimeChannel>(std::move(name), source);
    case Kind::Unsigned: return std::make_shared<UnsignedChannel>(std::move(name), source);
    case Kind::Int: return std::make_shared<IntChannel>(std::move(name), source);
    case Kind::Float: return std::make_shared<FloatChannel>(std::move(name), source);
    case Kind::Vector: return std::make_shared<VectorChannel>(std::move(name), source);
    case Kind::CarVector:
      return std::make_shared<CarVectorChannel>(std::move(name), static_cast<const Vector3*>(source), car, cache);
    case Kind::Angle:
      return std::make_shared<AngleChannel>(std::move(name), static_cast<const float*>(source), car, cache);
  }
  return nullptr;
}

}  // namespace

namespace {

// Zero-filled stand-ins for the host records, for a table bound to no car: such a table packs
// rows of zeros. Nothing writes them, so every table shares one zero block in static storage,
// which costs no filling and no allocation per table.
struct ZeroRecords {
  unsigned char car[TelemetryChannelTable::kCarRecordSize];
  unsigned char replay[TelemetryChannelTable::kReplayRecordSize];
  unsigned char race[TelemetryChannelTable::kRaceRecordSize];
  unsigned char game[TelemetryChannelTable::kGameRecordSize];
  unsigned char wheel[4][TelemetryChannelTable::kWheelRecordSize];
  unsigned char wear[4][kWearArraySize];
};
ZeroRecords zeroRecords;

// Points every record except car at the zero block; build takes the car record from
// zeroRecords.car separately.
HostObjects zeroObjects() {
  HostObjects o;
  o.car = nullptr;  // bound to no car
  o.replay = zeroRecords.replay;
  o.race = zeroRecords.race;
  o.game = zeroRecords.game;
  for (int w = 0; w < 4; ++w) {
    o.wheel[w] = zeroRecords.wheel[w];
    o.wear[w] = zeroRecords.wear[w];
  }
  return o;
}

}  // namespace

#if UINTPTR_MAX == 0xFFFFFFFFu
// The car record points at its four wheel records, and each wheel record at its wear array.
constexpr uint32_t kWheelPointerOffset = 1136;
constexpr uint32_t kWearPointerOffset = 4884;

HostObjects hostObjectsOfCar(const void* car, const void* replay, const void* race, const void* game) {
  static_assert(sizeof(void*) == 4, "host layouts hold in the 32-bit build only");
  HostObjects o;
  o.car = car;
  o.replay = replay;
  o.race = race;
  o.game = game;
  // Without a car, no wheel or wear pointers are read; build replaces the whole set with
  // zeroObjects in that case.
  if (!car) return o;
  for (int w = 0; w < 4; ++w) {
    uint32_t wheel = 0;
    // The 32-bit pointer is copied bytewise, so the slot need not be aligned; a null wheel pointer
    // skips the wear lookup.
    std::memcpy(&wheel, at(car, kWheelPointerOffset + 4 * w), 4);
    o.wheel[w] = reinterpret_cast<const void*>(static_cast<uintptr_t>(wheel));
    if (o.wheel[w]) {
      uint32_t wear = 0;
      std::memcpy(&wear, at(o.wheel[w], kWearPointerOffset), 4);
      o.wear[w] = reinterpret_cast<const void*>(static_cast<uintptr_t>(wear));
    }
  }
  return o;
}
#endif

TelemetryChannelTable::TelemetryChannelTable() = default;
TelemetryChannelTable::~TelemetryChannelTable() = default;

void TelemetryChannelTable::add(const std::shared_ptr<TelemetryChannel>& channel) {
  // emplace fails for a name already present, so the first channel of a name is kept and order_
  // lists each name once.
  if (channels_.emplace(channel->name(), channel).second) order_.push_back(channel->name());
}

void TelemetryChannelTable::build(const HostObjects& given) {
  // A table already built for this car is kept as it is, even when the replay, race or game
  // pointers given now differ. Since boundCar_ is null for an unbound table, repeated unbound
  // builds also stop here once channels exist.
  if (given.car == boundCar_ && !channels_.empty()) return;

  HostObjects objects = given;
  // The car-wide channel block needs the car record; without a car every record is a stand-in.
  const void* carRecord = given.car;
  if (!given.car) {
    objects = zeroObjects();
    // Car-record channels and the brake blocks then read zeroRecords.car.
    carRecord = zeroRecords.car;
  }
  // A car whose sub-records cannot be reached reads those from stand-ins.
  for (int w = 0; w < 4; ++w) {
    // Each missing pointer gets its own zero record, so a car with one unreachable wheel still
    // reads the other wheels' real records.
    if (!objects.wheel[w] || !objects.wear[w] || !objects.replay || !objects.race || !objects.game) {
      const HostObjects d = zeroObjects();
      if (!objects.wheel[w]) objects.wheel[w] = d.wheel[w];
      if (!objects.wear[w]) objects.wear[w] = d.wear[w];
      if (!objects.replay) objects.replay = d.replay;
      if (!objects.race) objects.race = d.race;
      if (!objects.game) objects.game = d.game;
    }
  }

  // This drops the current selection: select must be called again after any rebuild, or packRow
  // packs nothing.
  active_.clear();
  channels_.clear();
  order_.clear();
  // Stores the car as given, null when unbound, for the early return above.
  boundCar_ = given.car;

  for (const CarChannelEntry& entry : kCarChannels) {
    const void* source = nullptr;
    switch (entry.source) {
      // sampleTime_ is refreshed by packRow, so this channel reports the time of the row being
      // packed.
      case Source::SampleTime: source = &sampleTime_; break;
      case Source::Replay: source = at(objects.replay, entry.offset); break;
      case Source::Race: source = at(objects.race, entry.offset); break;
      case Source::Game: source = at(objects.game, entry.offset); break;
      case Source::Car: source = at(carRecord, entry.offset); break;
      // CarFrame sources point into this table's carFrame_, which CarVector and Angle channels
      // fill through the cache pointer passed with them.
      case Source::CarFrame: source = at(&carFrame_, entry.offset); break;
    }
    // given.car rather than carRecord is passed, so an unbound table's car-frame channels get a
    // null car.
    add(makeChannel(entry.kind, entry.name, source, given.car, &carFrame_));
  }

  char name[256];
  for (int w = 0; w < 4; ++w) {
    const void* brake = at(carRecord, kBrakeBlockOffset + kBrakeBlockStride * w);
    for (const WheelChannelEntry& entry : kWheelChannels) {
      // Brake entries read the car record's block for wheel w; Wheel and Wear entries use the
      // records reached through the car's pointers.
      const void* base = entry.source == WheelSource::Brake   ? brake
                         : entry.source == WheelSource::Wheel ? objects.wheel[w]
                                                             : objects.wear[w];
      for (size_t index = 0; index < entry.count; ++index) {
        // Single entries take only the prefix, and indexed ones also take the index, passed as
        // size_t to match %zu.
        if (entry.count == 1) {
          std::snprintf(name, sizeof name, entry.format, kWheelPrefixes[w]);
        } else {
          std::snprintf(name, sizeof name, entry.format, kWheelPrefixes[w], index);
        }
        // For single entries the stride and index are 0, so the source is base + offset.
        const void* source = at(base, entry.offset + static_cast<uint32_t>(entry.stride * index));
        add(makeChannel(entry.kind, name, source, given.car, &carFrame_));
      }
    }
  }
}

// Names that are not in the table are skipped, and a name given twice is packed twice; the row
// layout follows names, not build order.
void TelemetryChannelTable::select(const std::vector<std::string>& names) {
  active_.clear();
  for (const std::string& name : names) {
    auto found = channels_.find(name);
    if (found != channels_.end()) active_.push_back(found->second);
  }
}

size_t TelemetryChannelTable::packRow(unsigned char* out) {
  // A null buffer packs nothing and leaves the caches and sampleTime_ untouched.
  if (!out) return 0;
  // Clearing the valid flags makes each derived cache recompute on its first use in this row, and
  // then be reused by later channels of the same row.
  carFrame_.valid = 0;
  for (int w = 0; w < 4; ++w) {
    wheelDerived_[w].valid = 0;
    wheelSamples_[w].valid = 0;
  }
  // Read before any channel packs, so every value in the row shares one timestamp.
  sampleTime_ = currentFileTime();
  size_t total = 0;
  for (const auto& channel : active_) {
    // The buffer must hold rowSize() bytes; for example, speed followed by position takes 4 + 12 =
    // 16.
    const size_t n = channel->pack(out);
    out += n;
    total += n;
  }
  return total;
}

// This depends only on active_, so it changes after select or build and must describe the same
// list that was packed.
size_t TelemetryChannelTable::rowSize() const { return rowSizeOf(active_); }

void TelemetryChannelTable::writeHeader(std::ostream& out, char separator) const {
  writeHeaderOf(active_, out, separator);
}

size_t TelemetryChannelTable::writeValues(const unsigned char* row, std::ostream& out, char separator) const {
  return writeValuesOf(active_, row, out, separator);
}

// boundCar_ is kept, but because channels_ is now empty, the next build rebuilds anyway.
void TelemetryChannelTable::clear() {
  active_.clear();
  channels_.clear();
  order_.clear();
}

size_t rowSizeOf(const ChannelList& channels) {
  size_t total = 0;
  for (const auto& c : channels) total += c->size();
  return total;
}

void writeHeaderOf(const ChannelList& channels, std::ostream& out, char separator) {
  for (const auto& c : channels) c->writeHeader(out, separator);
}

// The byte count each channel consumed moves row on to the next value, so the list must be the one
// the row was packed with.
size_t writeValuesOf(const ChannelList& channels, const unsigned char* row, std::ostream& out, char separator) {
  size_t used = 0;
  for (const auto& c : channels) used += c->writeValue(row + used, out, separator);
  return used;
}

}  // namespace kvl
