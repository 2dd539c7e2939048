#pragma once
// JSON values of the IPC contract, and the one way outside JSON text is read.
#include <cstddef>
#include <expected>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "ipc/result.h"

namespace brisel {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Deepest nesting of arrays and objects taken from outside (files, the page,
// services). Copying and writing a value recurses once per level, so deeper
// input could exhaust the stack.
inline constexpr std::size_t kMaxJsonDepth = 256;

// Longest parser message kept in an error text, in bytes.
inline constexpr std::size_t kMaxJsonErrorBytes = 200;

// Parses JSON text from outside. Fails with a short message for text that is
// not JSON or nests deeper than kMaxJsonDepth.
Result<Json> parse_json(std::string_view text);

// Serialises compactly; invalid UTF-8 is replaced instead of throwing.
inline std::string to_text(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}
inline std::string to_text(const OrderedJson& value) {
  return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

// An array of records, each written by its own `to_json(OrderedJson&, const T&)`
// so that its keys keep their order.
template <class Range>
OrderedJson ordered_array(const Range& records) {
  OrderedJson list = OrderedJson::array();
  for (const auto& record : records) {
    OrderedJson item;
    to_json(item, record);
    list.push_back(std::move(item));
  }
  return list;
}

}  // namespace brisel
