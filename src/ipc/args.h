#pragma once
// Typed reading of a command's arguments, and of the records they carry.
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "ipc/call.h"
#include "ipc/json.h"
#include "ipc/result.h"

namespace brisel {

// The largest byte buffer a call may carry (a recording, a WAV file).
inline constexpr std::size_t kMaxByteBuffer = 25u << 20;

namespace decode {

// "null", "true", "1.5", "a string", "an array", "an object". Texts are never
// quoted: they may hold keys or tokens.
std::string describe(const Json& value);
// The failure "expected <what>, found <describe(value)>".
std::unexpected<std::string> expected_found(std::string_view what, const Json& value);

Result<Json> any(const Json& value);                    // any JSON value, null included
Result<std::string> text(const Json& value);
Result<bool> boolean(const Json& value);
Result<double> number(const Json& value);              // any JSON number
Result<std::size_t> index(const Json& value);          // a non-negative integer
Result<std::int32_t> int32(const Json& value);
Result<float> float32(const Json& value);              // any JSON number
Result<std::uint32_t> uint32(const Json& value);
Result<std::uint64_t> uint64(const Json& value);
// A Base64 text (as the page sends bytes) or an array of integers 0..255; at
// most kMaxByteBuffer bytes either way.
Result<Bytes> bytes(const Json& value);

// What a decoder yields.
template <class F>
using DecodedType = typename std::invoke_result_t<F&, const Json&>::value_type;

// An array whose every item `item` decodes.
template <class F>
auto list(const Json& value, F&& item) -> Result<std::vector<DecodedType<F>>> {
  using T = DecodedType<F>;
  if (!value.is_array()) return std::unexpected("expected an array, found " + describe(value));
  std::vector<T> out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    auto decoded = item(value[i]);
    if (!decoded) return std::unexpected("item " + std::to_string(i) + ": " + decoded.error());
    out.push_back(std::move(*decoded));
  }
  return out;
}

}  // namespace decode

// Reads values of one JSON object by key, in the order asked, and keeps the
// first failure: once one read fails, the later ones return empty values
// without looking. A missing key or a null value makes an optional read absent.
class KeyedReader {
 public:
  KeyedReader(const KeyedReader&) = delete;
  KeyedReader& operator=(const KeyedReader&) = delete;

  std::string text(std::string_view key) { return required(key, decode::text); }
  bool boolean(std::string_view key) { return required(key, decode::boolean); }
  double number(std::string_view key) { return required(key, decode::number); }
  std::size_t index(std::string_view key) { return required(key, decode::index); }
  std::int32_t int32(std::string_view key) { return required(key, decode::int32); }
  float float32(std::string_view key) { return required(key, decode::float32); }
  std::uint32_t uint32(std::string_view key) { return required(key, decode::uint32); }
  std::uint64_t uint64(std::string_view key) { return required(key, decode::uint64); }
  Bytes bytes(std::string_view key) { return required(key, decode::bytes); }

  std::optional<std::string> opt_text(std::string_view key) { return optional(key, decode::text); }
  std::optional<bool> opt_boolean(std::string_view key) { return optional(key, decode::boolean); }
  std::optional<double> opt_number(std::string_view key) { return optional(key, decode::number); }
  std::optional<std::size_t> opt_index(std::string_view key) { return optional(key, decode::index); }
  std::optional<std::int32_t> opt_int32(std::string_view key) { return optional(key, decode::int32); }
  std::optional<float> opt_float32(std::string_view key) { return optional(key, decode::float32); }
  std::optional<std::uint32_t> opt_uint32(std::string_view key) { return optional(key, decode::uint32); }
  std::optional<std::uint64_t> opt_uint64(std::string_view key) { return optional(key, decode::uint64); }
  std::optional<Bytes> opt_bytes(std::string_view key) { return optional(key, decode::bytes); }

  // A record (or any value) through its decoder, e.g. record("layout", decode_panel_layout).
  template <class F>
  auto record(std::string_view key, F&& decoder) {
    return required(key, std::forward<F>(decoder));
  }
  template <class F>
  auto opt_record(std::string_view key, F&& decoder) {
    return optional(key, std::forward<F>(decoder));
  }
  // An array of records, e.g. list("moves", decode_move).
  template <class F>
  auto list(std::string_view key, F&& item) {
    return required(key, [&item](const Json& v) { return decode::list(v, item); });
  }

  bool failed() const { return failure_.has_value(); }

  // Reads with any decoder; the typed reads above go through these.
  template <class F>
  auto required(std::string_view key, F&& decoder) -> decode::DecodedType<F> {
    using T = decode::DecodedType<F>;
    const Json* value = find(key);
    if (failure_) return T{};
    if (!value) {
      fail(Fault::Missing, key, {});
      return T{};
    }
    auto decoded = decoder(*value);
    if (!decoded) {
      fail(Fault::Invalid, key, decoded.error());
      return T{};
    }
    return std::move(*decoded);
  }
  template <class F>
  auto optional(std::string_view key, F&& decoder) -> std::optional<decode::DecodedType<F>> {
    const Json* value = find(key);
    if (failure_ || !value || value->is_null()) return std::nullopt;
    auto decoded = decoder(*value);
    if (!decoded) {
      fail(Fault::Invalid, key, decoded.error());
      return std::nullopt;
    }
    return std::move(*decoded);
  }

 protected:
  enum class Fault { Missing, Invalid, BytesBody };

  // `object` must outlive the reader; `bytes_body` marks a call that sent raw
  // bytes where an object was due.
  KeyedReader(const Json& object, bool bytes_body) : object_(object), bytes_body_(bytes_body) {}
  ~KeyedReader() = default;

  virtual std::string describe_failure(Fault fault, std::string_view key, std::string_view message) const = 0;

  std::optional<std::string> failure_;

 private:
  // The value under `key`, or nullptr when missing; records the bytes-body fault.
  const Json* find(std::string_view key);
  void fail(Fault fault, std::string_view key, std::string_view message);

  const Json& object_;
  bool bytes_body_;
};

// The arguments of one command call.
//   ArgReader r(call);
//   auto width = r.number("width");
//   auto front = r.opt_boolean("front");
//   if (auto e = r.failure()) return *e;
class ArgReader final : public KeyedReader {
 public:
  explicit ArgReader(const Call& call) : KeyedReader(call.args, call.raw.has_value()), command_(call.command) {}

  // The rejection of the first failed read, if any.
  std::optional<Reply> failure() const;

 private:
  std::string describe_failure(Fault fault, std::string_view key, std::string_view message) const override;
  std::string_view command_;
};

// The fields of one record inside an argument; its failure becomes the
// message of the argument's rejection.
//   FieldReader f(value);
//   Move m{f.text("from"), f.text("to"), f.text("category")};
//   return f.finish(std::move(m));
class FieldReader final : public KeyedReader {
 public:
  explicit FieldReader(const Json& object) : KeyedReader(object, false) {
    if (!object.is_object()) failure_ = "expected an object, found " + decode::describe(object);
  }

  template <class T>
  Result<T> finish(T value) const {
    if (failure_) return std::unexpected(*failure_);
    return value;
  }

 private:
  std::string describe_failure(Fault fault, std::string_view key, std::string_view message) const override;
};

}  // namespace brisel
