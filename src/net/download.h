#pragma once
// One GET read whole into the caller's buffer: the download loop of the speech
// installs and of the updater. Unlike HttpClient it follows redirects to other
// hosts (packages are served from wherever their host sends them).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ipc/result.h"

namespace brisel::net {

struct DownloadOptions {
  // Where redirects may lead ("http,https" or "https").
  std::string redirect_protocols = "http,https";
  // The whole transfer; zero for no limit.
  std::chrono::milliseconds timeout{0};
  std::chrono::milliseconds connect_timeout{20'000};
  // A transfer that moves no byte for this long is given up; zero for no limit.
  std::chrono::seconds stall{0};
  // A longer answer ends the transfer as too large.
  std::uint64_t max_bytes = 0;
  std::size_t read_buffer_bytes = 0;  // zero: the library's own
  std::string user_agent;
  // A status of 400 or more ends the transfer as a failure, with the library's text.
  bool fail_on_status = false;
  // Before the answer's first bytes: the length it announces (0 when none).
  std::function<void(std::uint64_t announced)> on_start;
  // Each piece of the answer, in order.
  std::function<void(const char* data, std::size_t size)> on_data;
};

struct DownloadFailure {
  bool too_large = false;
  std::string text;  // the library's text, for a failure that is not too_large
};

// The answer's status, or why no whole answer was read. Addresses of this
// computer are never reached through a proxy.
std::expected<long, DownloadFailure> download(std::string_view url, const DownloadOptions& options);

// A Content-Length value: an optional "+" then decimal digits fitting 64 bits;
// anything else counts as absent, which is 0.
std::uint64_t parse_content_length(std::string_view value);

}  // namespace brisel::net
