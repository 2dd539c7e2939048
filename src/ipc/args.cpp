/*
 * Each decoder turns one JSON value into a C++ value or an error text, and the keyed readers apply
 * them key by key. A read looks its value up with `find` and hands it to the decoder; a failure
 * goes to `fail`, which has the derived reader word it and keeps it in `failure_`. From then on
 * `find` returns nothing, so a caller can read several keys in a row and check for failure once,
 * before it uses the values.
 */
#include "ipc/args.h"

#include <glib.h>

#include <limits>

namespace brisel {

namespace decode {

std::unexpected<std::string> expected_found(std::string_view what, const Json& value) {
  return std::unexpected("expected " + std::string(what) + ", found " + describe(value));
}

namespace {

// An integer of the JSON value when it is one and lies in [lo, hi].
std::optional<std::int64_t> signed_in(const Json& value, std::int64_t lo, std::int64_t hi) {
  // The parser stores non-negative integers as unsigned, and `is_number_integer` is true for those
  // too, so this case comes first. Comparing before the cast keeps huge values from turning
  // negative; for an int32, 2147483648 is refused here. `lo` is not compared in this branch, so it
  // must be zero or less.
  if (value.is_number_unsigned()) {
    auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(hi)) return std::nullopt;
    return static_cast<std::int64_t>(v);
  }
  if (!value.is_number_integer()) return std::nullopt;
  auto v = value.get<std::int64_t>();
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

// Floats are refused even when whole: 3.0 is not taken as 3.
std::optional<std::uint64_t> unsigned_up_to(const Json& value, std::uint64_t hi) {
  if (value.is_number_unsigned()) {
    auto v = value.get<std::uint64_t>();
    return v <= hi ? std::optional(v) : std::nullopt;
  }
  if (!value.is_number_integer()) return std::nullopt;
  auto v = value.get<std::int64_t>();  // a signed integer only when built in code
  // The sign is tested before the cast, since -1 would become 2^64 - 1 and pass when `hi` is the
  // full range.
  if (v < 0 || static_cast<std::uint64_t>(v) > hi) return std::nullopt;
  return static_cast<std::uint64_t>(v);
}

// Strict Base64 (RFC 4648 alphabet, padded); nothing for any other text.
std::optional<Bytes> from_base64(const std::string& text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  // GLib's decoder skips characters outside the alphabet instead of failing, so the whole text is
  // checked first. Once a '=' is seen only another may follow: "QQ==" is one byte, while "QQ=A"
  // and "Q===" are refused.
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '=') {
      if (i + 2 < text.size()) return std::nullopt;  // only the last two may pad
      ++padding;
      continue;
    }
    if (padding > 0 || !(g_ascii_isalnum(c) || c == '+' || c == '/')) return std::nullopt;
  }
  Bytes out;
  // Empty text is valid and stands for zero bytes.
  if (text.empty()) return out;
  gsize length = 0;
  guchar* data = g_base64_decode(text.c_str(), &length);
  out.assign(data, data + length);
  g_free(data);
  return out;
}

}  // namespace

std::string describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return to_text(value);
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array of " + std::to_string(value.size()) + (value.size() == 1 ? " item" : " items");
    case Json::value_t::object:
      return "an object";
    case Json::value_t::binary:
    case Json::value_t::discarded:
      break;
  }
  return "an unknown value";
}

Result<Json> any(const Json& value) { return value; }

Result<std::string> text(const Json& value) {
  if (!value.is_string()) return expected_found("a string", value);
  return value.get<std::string>();
}

Result<bool> boolean(const Json& value) {
  if (!value.is_boolean()) return expected_found("a boolean", value);
  return value.get<bool>();
}

// Integers are accepted and converted, so one beyond 2^53 may be rounded.
Result<double> number(const Json& value) {
  if (!value.is_number()) return expected_found("a number", value);
  return value.get<double>();
}

Result<std::size_t> index(const Json& value) {
  auto v = unsigned_up_to(value, std::numeric_limits<std::size_t>::max());
  if (!v) return expected_found("a non-negative integer", value);
  return static_cast<std::size_t>(*v);
}

Result<std::int32_t> int32(const Json& value) {
  using L = std::numeric_limits<std::int32_t>;
  auto v = signed_in(value, L::min(), L::max());
  if (!v) return expected_found("a 32-bit integer", value);
  return static_cast<std::int32_t>(*v);
}

Result<float> float32(const Json& value) {
  if (!value.is_number()) return expected_found("a number", value);
  return static_cast<float>(value.get<double>());
}

Result<std::uint32_t> uint32(const Json& value) {
  auto v = unsigned_up_to(value, std::numeric_limits<std::uint32_t>::max());
  if (!v) return expected_found("an unsigned 32-bit integer", value);
  return static_cast<std::uint32_t>(*v);
}

Result<std::uint64_t> uint64(const Json& value) {
  auto v = unsigned_up_to(value, std::numeric_limits<std::uint64_t>::max());
  if (!v) return expected_found("a non-negative integer", value);
  return *v;
}

Result<Bytes> bytes(const Json& value) {
  const std::string too_long = "at most " + std::to_string(kMaxByteBuffer) + " bytes, found more";
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    // Bounds the size before anything is decoded. Padding can make this estimate up to 2 bytes too
    // high: a full buffer of 26214400 bytes takes 8738134 groups of four, which gives 26214402,
    // just within the limit. The exact check follows on the decoded size.
    if (text.size() / 4 * 3 > kMaxByteBuffer + 2) return std::unexpected(too_long);
    auto decoded = from_base64(text);
    if (!decoded) return std::unexpected("expected bytes in Base64, found a string that is not Base64");
    if (decoded->size() > kMaxByteBuffer) return std::unexpected(too_long);
    return std::move(*decoded);
  }
  if (!value.is_array()) return expected_found("an array of bytes", value);
  if (value.size() > kMaxByteBuffer) return std::unexpected(too_long);
  Bytes out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    // One bad item, such as 256, -1 or 1.5, fails the whole buffer.
    auto b = unsigned_up_to(value[i], 255);
    if (!b)
      return expected_found("a byte from 0 to 255 at position " + std::to_string(i), value[i]);
    out.push_back(static_cast<std::uint8_t>(*b));
  }
  return out;
}


}  // namespace decode

// A null result can mean an earlier failure, a bytes payload or a missing key, so callers test
// `failure_` before they treat it as missing. With a bytes payload even an optional read fails.
// The pointer leads into `object_` and is valid only as long as that object is unchanged.
const Json* KeyedReader::find(std::string_view key) {
  if (failure_) return nullptr;
  if (bytes_body_) {
    fail(Fault::BytesBody, key, {});
    return nullptr;
  }
  if (!object_.is_object()) return nullptr;
  auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

// The message is built at once, so `key` and `message` need not outlive the call. Later faults are
// dropped.
void KeyedReader::fail(Fault fault, std::string_view key, std::string_view message) {
  if (!failure_) failure_ = describe_failure(fault, key, message);
}

std::optional<Reply> ArgReader::failure() const {
  if (!failure_) return std::nullopt;
  return Reply::error(*failure_);
}

// `message` is used only for an invalid value. It may already carry a path from nested decoders,
// as in "invalid args `moves` for command `c`: item 2: missing field `from`".
std::string ArgReader::describe_failure(Fault fault, std::string_view key, std::string_view message) const {
  std::string command(command_);
  std::string k(key);
  switch (fault) {
    case Fault::Missing:
      return "command " + command + " missing required key " + k;
    case Fault::BytesBody:
      return "command " + command + " expected a value for key " + k +
             " but the IPC call used a bytes payload";
    case Fault::Invalid:
      break;
  }
  return "invalid args `" + k + "` for command `" + command + "`: " + std::string(message);
}

// The command is left out because the enclosing reader adds it.
std::string FieldReader::describe_failure(Fault fault, std::string_view key, std::string_view message) const {
  if (fault == Fault::Missing) return "missing field `" + std::string(key) + "`";
  return "field `" + std::string(key) + "`: " + std::string(message);
}

}  // namespace brisel
