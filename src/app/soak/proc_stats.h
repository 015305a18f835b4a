#pragma once
// What the kernel says a process holds: its resident memory, the peak of it, and its open file
// descriptors, read from /proc so that the soak and the storm judge a host by the same figures.

#include <optional>
#include <string>
#include <string_view>

namespace kivane::soak {

// One reading of a process; a figure the kernel did not give stays -1.
struct ProcessSample {
  long rssKiB = -1;  // VmRSS
  long hwmKiB = -1;  // VmHWM, the peak of VmRSS since the process started
  long fds = -1;     // entries of /proc/<pid>/fd
  // This process under AddressSanitizer: the bytes its allocator counts as in use, which tell a
  // leak from memory the sanitizer holds back.
  long heapKiB = -1;
};

// The value in KiB of a "Name:   1234 kB" line of a /proc status text, if the line is there.
std::optional<long> statusKiB(std::string_view status, std::string_view name);

// Reads /proc/<pid>/status and /proc/<pid>/fd; pid 0 reads this process.
ProcessSample sampleProcess(long pid = 0);

// "rss 35120 KiB, fds 31" (and ", heap 9120 KiB" where known), for the printed lines.
std::string describe(const ProcessSample& sample);

}  // namespace kivane::soak
