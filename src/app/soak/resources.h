#pragma once
// The memory and descriptors of this process over a soak: sampled every few seconds, printed at
// its marks, and judged against the sample taken once warm-up is over.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/soak/proc_stats.h"

namespace kivane::soak {

class ResourceWatch {
 public:
  static constexpr double kSampleEvery = 10;  // seconds

  // Times in seconds from the start of the run.
  ResourceWatch(double warmAt, double middleAt) : warmAt_(warmAt), middleAt_(middleAt) {}

  // Samples when one is due at `at`: every 10 s, at the end of warm-up and in the middle.
  // `liveSockets` is how many of the descriptors are sockets of connections open now; they come
  // and go with the players and are not counted as growth. Returns why the process has grown
  // past its margins since warm-up, or nothing.
  std::string tick(double at, long liveSockets);
  // Samples now, under `label` ("start", "end"), and judges it as tick() does.
  std::string take(double at, const char* label, long liveSockets);

  const ProcessSample& first() const { return samples_.front().process; }
  const ProcessSample& middle() const { return samples_[middle_].process; }
  const ProcessSample& last() const { return samples_.back().process; }

 private:
  struct Sample {
    double at = 0;
    ProcessSample process;
    long liveSockets = 0;
    long ownFds() const { return process.fds - liveSockets; }
  };
  std::string sample(double at, const char* label, bool print, long liveSockets);

  double warmAt_;
  double middleAt_;
  double nextAt_ = kSampleEvery;
  std::vector<Sample> samples_;
  std::optional<Sample> warm_;
  std::size_t middle_ = 0;  // 0 until the middle of the run
};

}  // namespace kivane::soak
