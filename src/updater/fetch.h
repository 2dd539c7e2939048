#pragma once
// Reading a manifest or a package whole into memory, with progress.
#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ipc/result.h"

namespace brisel::updater {

struct FetchProgress {
  // Called once before the first chunk with the announced length, when known.
  std::function<void(std::optional<std::uint64_t> total)> started;
  // Called after each chunk with its length.
  std::function<void(std::uint64_t chunk)> chunk;
};

// GET `url` (https, or http to this computer; redirects only to https) within
// `timeout`; at most `max_bytes`. A status of 400 or more is a failure.
Result<std::string> fetch(std::string_view url, std::chrono::milliseconds timeout, std::uint64_t max_bytes,
                          const FetchProgress& progress = {});

}  // namespace brisel::updater
