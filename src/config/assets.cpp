/*
 * Finds a page file by binary search in the sorted table and unpacks it with Brotli into a new
 * string on each call.
 */
#include "config/assets.h"

#include <brotli/decode.h>

#include <algorithm>

#include "config/asset_table.h"

namespace brisel {

std::optional<Asset> find_asset(std::string_view path) {
  std::span table(generated::assets, generated::asset_count);
  // Yields the first path not below the one asked for, so a hit still needs the equality test.
  auto it = std::ranges::lower_bound(table, path, {}, &generated::AssetEntry::path);
  if (it == table.end() || it->path != path) return std::nullopt;
  Asset asset{std::string(it->raw_size, '\0'), it->mime};
  // Goes in as the buffer's capacity and comes out as the bytes written; a count short of raw_size
  // is refused.
  std::size_t size = asset.bytes.size();
  auto result = BrotliDecoderDecompress(it->size, brisel_asset_blob + it->offset, &size,
                                        reinterpret_cast<uint8_t*>(asset.bytes.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || size != it->raw_size) return std::nullopt;
  return asset;
}

std::span<const std::string_view> script_hashes() {
  return {generated::script_hashes, generated::script_hash_count};
}

}  // namespace brisel
