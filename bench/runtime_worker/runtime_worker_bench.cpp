// The 720-per-second worker against a bare event-loop timer at the same rate, in the same run:
// calls per second, periods per second (the time handed to the calls over the wall time), the calls
// that were handed no period, and the 99th percentile of how late a call came after it was due (one
// period after the call before it). The bare timer paces on absolute deadlines and hands one period
// per call; the worker hands each step the whole periods that passed since the step before, so its
// game time is its periods, not its calls.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include "plugin/host/workers/periodic_worker.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRate = 720;
constexpr auto kPeriod = std::chrono::microseconds(1000000 / kRate);
constexpr auto kRun = std::chrono::seconds(3);

struct Result {
  double rate;
  double periodRate;
  long emptyCalls;
  double p99Micros;
};

// Lateness of a call: how much more than one period passed since the call before it.
class Lateness {
 public:
  void call(Clock::time_point now, std::int32_t periods) {
    if (calls_++ == 0) {
      first_ = now;
    } else {
      // The first call's period passed before the measured wall time began.
      periods_ += periods;
      if (periods == 0) ++emptyCalls_;
      const double interval = std::chrono::duration<double, std::micro>(now - last_).count();
      late_.push_back(std::max(0.0, interval - static_cast<double>(kPeriod.count())));
    }
    last_ = now;
  }
  Result result() {
    std::sort(late_.begin(), late_.end());
    const double wall = std::chrono::duration<double>(last_ - first_).count();
    const double p99 = late_.empty() ? 0.0 : late_[static_cast<std::size_t>(0.99 * (late_.size() - 1))];
    if (wall <= 0) return {0.0, 0.0, emptyCalls_, p99};
    return {(calls_ - 1) / wall, static_cast<double>(periods_) / wall, emptyCalls_, p99};
  }

 private:
  long calls_ = 0;
  long long periods_ = 0;
  long emptyCalls_ = 0;
  Clock::time_point first_, last_;
  std::vector<double> late_;
};

std::int32_t gameState() { return 1; }

class BenchWorker : public kvl::host::PeriodicWorker {
 public:
  BenchWorker() : PeriodicWorker(kRate, &gameState) { start(); }
  ~BenchWorker() override { stop(); }
  void step(std::int64_t, std::int32_t periods) override { lateness.call(Clock::now(), periods); }
  bool shouldRun() override { return true; }
  Lateness lateness;
};

Result workerRun() {
  BenchWorker worker;
  worker.syncTick();
  std::this_thread::sleep_for(kRun);
  worker.stop();
  return worker.lateness.result();
}

Result bareTimerRun() {
  boost::asio::io_context loop;
  boost::asio::steady_timer timer(loop);
  Lateness lateness;
  const auto end = Clock::now() + kRun;
  std::function<void(const boost::system::error_code&)> fire = [&](const boost::system::error_code&) {
    const auto now = Clock::now();
    lateness.call(now, 1);
    if (now >= end) return;
    timer.expires_at(timer.expiry() + kPeriod);
    timer.async_wait(fire);
  };
  timer.expires_at(Clock::now() + kPeriod);
  timer.async_wait(fire);
  std::thread thread([&] { loop.run(); });
  thread.join();
  return lateness.result();
}

}  // namespace

int main() {
  const Result bare = bareTimerRun();
  const Result worker = workerRun();
  for (const auto& [name, r] : {std::pair{"bare timer  ", bare}, std::pair{"720/s worker", worker}}) {
    std::printf("%s %8.1f calls/s %8.1f periods/s %6ld calls of 0 periods  p99 lateness %8.1f us\n", name, r.rate,
                r.periodRate, r.emptyCalls, r.p99Micros);
  }
  std::printf("ratios (worker / bare timer): calls %.3f, periods %.3f, p99 lateness %.3f\n", worker.rate / bare.rate,
              worker.periodRate / bare.periodRate, bare.p99Micros > 0 ? worker.p99Micros / bare.p99Micros : 0.0);
  return 0;
}
