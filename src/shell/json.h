#pragma once
// JSON values of the IPC contract.
#include <nlohmann/json.hpp>
#include <string>

namespace brisel {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Serialises compactly; invalid UTF-8 is replaced instead of throwing.
inline std::string to_text(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}
inline std::string to_text(const OrderedJson& value) {
  return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace brisel
