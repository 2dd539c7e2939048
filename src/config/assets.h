#pragma once
// Lookup of the embedded page by exact path.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brisel {

struct Asset {
  std::string bytes;
  std::string_view mime;
};

// The decompressed file whose path equals `path` exactly ("/index.html"), or nothing.
std::optional<Asset> find_asset(std::string_view path);

// "'sha256-…'" sources of every script of the page.
std::span<const std::string_view> script_hashes();

}  // namespace brisel
