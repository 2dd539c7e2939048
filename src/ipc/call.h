#pragma once
// One call from the page and its answer.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ipc/json.h"
#include "ipc/text_cut.h"

namespace brisel {

using Bytes = std::vector<std::uint8_t>;

// Longest error text that crosses to the page, in bytes; outside services and
// files can make error texts of any length.
inline constexpr std::size_t kMaxErrorBytes = 2000;

// What a call resolves or rejects with: a JSON value (keys sorted, or in the
// order given for an answer whose key order is fixed), raw bytes (the one
// binary answer) or an error text.
struct Reply {
  struct Error {
    std::string text;
  };
  std::variant<Json, OrderedJson, Bytes, Error> body;

  static Reply value(Json v = nullptr) { return Reply{std::move(v)}; }
  static Reply ordered(OrderedJson v) { return Reply{std::move(v)}; }
  static Reply bytes(Bytes b) { return Reply{std::move(b)}; }
  static Reply error(std::string text) { return Reply{Error{cut_utf8(std::move(text), kMaxErrorBytes)}}; }

  bool is_error() const { return std::holds_alternative<Error>(body); }
  const std::string& error_text() const { return std::get<Error>(body).text; }
  Json json() const {
    if (const auto* o = std::get_if<OrderedJson>(&body)) return Json(*o);
    return std::get<Json>(body);
  }
  // The value as the page receives it, keys in the order sent.
  OrderedJson in_order() const {
    if (const auto* o = std::get_if<OrderedJson>(&body)) return *o;
    return OrderedJson(std::get<Json>(body));
  }
};

// Answers a call; called at most once, on the main thread.
using Answer = std::function<void(Reply)>;

struct Call {
  std::string command;  // matched byte for byte
  Json args = Json::object();
  std::optional<Bytes> raw;  // set when the page sent a bytes body instead of an object
  std::string window;   // label of the calling window
  Answer answer;
};

}  // namespace brisel
