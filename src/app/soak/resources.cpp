#include "app/soak/resources.h"

#include <cmath>
#include <cstdio>

#include "protocol/text.h"

namespace kivane::soak {

namespace {

// How far the process may grow after warm-up. Its memory holds the host's fixed tables, one
// client core per scripted player, the sockets' buffers (a paused client's 64 KiB, and what the
// host holds for it: far less at the soak's pace) and what the allocator keeps back; together
// that varies by a few MiB at most, where a leak of a few hundred bytes a message passes the
// margin within minutes. The descriptors counted are the process's own besides one per live
// socket, so only sockets in the host's close grace may add to them.
constexpr long kRssMarginKiB = 16 * 1024;
constexpr long kFdMargin = 4;

}  // namespace

std::string ResourceWatch::tick(double at, long liveSockets) {
  const bool warm = !warm_ && at >= warmAt_;
  const bool middle = !warm && middle_ == 0 && at >= middleAt_;
  const bool due = at >= nextAt_;
  if (due) nextAt_ += kSampleEvery;
  if (!warm && !middle && !due) return {};
  // Every sample is judged; the labelled ones and one a minute are printed.
  std::string grown = sample(at,
                             warm     ? "warm"
                             : middle ? "middle"
                                      : "sample",
                             warm || middle || std::fmod(at, 60) < kSampleEvery, liveSockets);
  if (warm) warm_ = samples_.back();
  if (middle) middle_ = samples_.size() - 1;
  return grown;
}

std::string ResourceWatch::take(double at, const char* label, long liveSockets) {
  return sample(at, label, true, liveSockets);
}

std::string ResourceWatch::sample(double at, const char* label, bool print, long liveSockets) {
  const Sample taken{at, sampleProcess(), liveSockets};
  samples_.push_back(taken);
  if (print) {
    std::printf("%9.3f %-6s %s (%ld of them sockets of connections)\n", at, label,
                describe(taken.process).c_str(), liveSockets);
    std::fflush(stdout);
  }
  if (!warm_) return {};
  const long rssGrowth = taken.process.rssKiB - warm_->process.rssKiB;
  const long fdGrowth = taken.ownFds() - warm_->ownFds();
  if (rssGrowth > kRssMarginKiB)
    return joined({"resident memory grew by ", std::to_string(rssGrowth),
                   " KiB since warm-up (margin ", std::to_string(kRssMarginKiB), " KiB)"});
  if (fdGrowth > kFdMargin)
    return joined({"open descriptors besides live sockets grew by ", std::to_string(fdGrowth),
                   " since warm-up (margin ", std::to_string(kFdMargin), ")"});
  return {};
}

}  // namespace kivane::soak
