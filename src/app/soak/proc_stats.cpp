/*
 * Reads a process's resident memory and its peak from the /proc status text, and counts its open
 * descriptors by listing /proc/<pid>/fd. Under AddressSanitizer it also adds the allocator's
 * live-byte count, but only for this process. A figure that cannot be read is left at -1 instead
 * of failing the whole sample.
 */
#include "app/soak/proc_stats.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/soak/asan.h"

#ifdef KIVANE_ASAN
// The sanitizer's own count; its header does not come with every compiler.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace kivane::soak {

std::optional<long> statusKiB(std::string_view status, std::string_view name) {
  for (std::size_t start = 0; start < status.size();) {
    std::size_t end = status.find('\n', start);
    if (end == std::string_view::npos) end = status.size();
    std::string_view line = status.substr(start, end - start);
    start = end + 1;
    // The name must be followed at once by a colon, so asking for "Vm" does not take the "VmRSS:"
    // line.
    if (line.size() <= name.size() || !line.starts_with(name) || line[name.size()] != ':') continue;
    line.remove_prefix(name.size() + 1);
    const std::size_t digits = line.find_first_not_of(" \t");
    // A matching line with no readable number gives nullopt and the search stops there. For
    // "VmRSS:\t  35120 kB" the tab and spaces are skipped and from_chars stops at the space before
    // "kB", giving 35120.
    if (digits == std::string_view::npos) return std::nullopt;
    line.remove_prefix(digits);
    long value = 0;
    const auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (ec != std::errc{} || ptr == line.data()) return std::nullopt;
    return value;
  }
  return std::nullopt;
}

ProcessSample sampleProcess(long pid) {
  const std::filesystem::path dir =
      std::filesystem::path("/proc") / (pid == 0 ? std::string("self") : std::to_string(pid));
  ProcessSample sample;
  std::ifstream file(dir / "status");
  if (file) {
    std::ostringstream text;
    text << file.rdbuf();
    const std::string status = text.str();
    sample.rssKiB = statusKiB(status, "VmRSS").value_or(-1);
    sample.hwmKiB = statusKiB(status, "VmHWM").value_or(-1);
  }
  std::error_code error;
  long fds = 0;
  // A listing error at any step ends the loop and leaves fds at -1, as for a process that has
  // ended or a folder that cannot be read.
  for (std::filesystem::directory_iterator it(dir / "fd", error), end; !error && it != end;
       it.increment(error))
    ++fds;
  // The listing holds one descriptor of its own while it runs; it is not the process's.
  if (!error) sample.fds = pid == 0 ? fds - 1 : fds;
#ifdef KIVANE_ASAN
  // The sanitizer counts only its own process's heap, so any other pid keeps heapKiB at -1.
  if (pid == 0)
    sample.heapKiB = static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#endif
  return sample;
}

std::string describe(const ProcessSample& sample) {
  std::string text =
      "rss " + std::to_string(sample.rssKiB) + " KiB, fds " + std::to_string(sample.fds);
  // The heap figure is added only when it was read; -1 marks it unknown.
  if (sample.heapKiB >= 0) text += ", heap " + std::to_string(sample.heapKiB) + " KiB";
  return text;
}

}  // namespace kivane::soak
