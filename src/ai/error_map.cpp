/*
 * Turns a failed HTTP request into one line of text that starts with a code. An answer with an
 * error status goes through status_text, a request that got no answer through transport_text.
 * Service or transport text placed after the code is masked with the request's key first.
 */
#include "ai/error_map.h"

#include <array>

#include "ai/text.h"
#include "ipc/json.h"

namespace brisel::ai {

namespace {

// These words are sought in lower-cased text, so an entry with a capital letter would never match.
constexpr std::array<std::string_view, 3> kKeyRefused = {"invalid api key", "api_key_invalid", "invalid x-api-key"};
constexpr std::array<std::string_view, 2> kNoCredit = {"insufficient_quota", "credit balance"};
constexpr std::array<std::string_view, 5> kTimeout = {"timed out", "timeout", "periodo de tiempo", "10060", "10035"};

template <std::size_t N>
bool holds_any(std::string_view text, const std::array<std::string_view, N>& words) {
  for (std::string_view w : words)
    if (text.find(w) != std::string_view::npos) return true;
  return false;
}

std::string status_text(const net::StatusFailure& failure, std::string_view secret) {
  std::string body = redact(valid_utf8(failure.body), secret);
  // The search covers the whole body, not just the message, because a service may put its code in
  // another member.
  std::string lowered = lower(body);
  std::string message = body;
  // A body that is not JSON becomes null here, the pointer finds nothing, and the raw body stays
  // as the message.
  const Json parsed = parse_json(body).value_or(Json());
  const Json::json_pointer pointer("/error/message");
  if (parsed.contains(pointer) && parsed.at(pointer).is_string())
    message = redact(parsed.at(pointer).get<std::string>(), secret);  // escapes decoded: mask again
  // Cutting comes after masking: a key cut in half would no longer be recognised and its first
  // part would show.
  message = std::string(first_chars(message, kMessageChars));

  // The order decides overlapping cases: a 400 with "api_key_invalid" is BAD_KEY, and a 429 with
  // "insufficient_quota" is NO_CREDIT, not RATE_LIMIT.
  if (failure.status == 401 || failure.status == 403 || holds_any(lowered, kKeyRefused)) return "BAD_KEY: " + message;
  if (failure.status == 402 || holds_any(lowered, kNoCredit)) return "NO_CREDIT: " + message;
  if (failure.status == 429) return "RATE_LIMIT: " + message;
  return "HTTP " + std::to_string(failure.status) + ": " + message;
}

std::string transport_text(const net::TransportFailure& failure, std::string_view secret) {
  if (failure.timed_out || holds_any(lower(failure.text), kTimeout)) return "TIMEOUT";
  return "OFFLINE: " + redact(failure.text, secret);
}

}  // namespace

std::string map_http_error(const net::HttpError& failure, std::string_view secret) {
  if (const auto* status = std::get_if<net::StatusFailure>(&failure)) return status_text(*status, secret);
  return transport_text(std::get<net::TransportFailure>(failure), secret);
}

}  // namespace brisel::ai
