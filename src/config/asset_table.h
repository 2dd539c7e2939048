#pragma once
// The embedded page as the build step lays it out (see tools/embed_assets.cpp).
#include <cstddef>
#include <string_view>

extern "C" const unsigned char brisel_asset_blob[];

namespace brisel::generated {

struct AssetEntry {
  std::string_view path;  // begins with "/"
  std::string_view mime;
  std::size_t offset, size, raw_size;  // within the blob; size is compressed
};

extern const AssetEntry assets[];  // sorted by path
extern const std::size_t asset_count;
extern const std::string_view script_hashes[];
extern const std::size_t script_hash_count;

}  // namespace brisel::generated
