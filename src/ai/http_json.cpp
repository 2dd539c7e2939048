/*
 * Sends JSON requests and reads JSON answers for the AI code. post_json completes the request and
 * hands it to get_json, which sends it, maps a failure through map_http_error and parses the body.
 * post_json_with_retry builds on both and reads the mapped error text to decide on a second try.
 */
#include "ai/http_json.h"

#include "ai/error_map.h"
#include "ai/text.h"
#include "platform/log.h"

namespace brisel::ai {

std::string write_json(const Json& value) { return to_text(value); }

Result<Json> read_json(std::string_view body, std::string_view secret) {
  auto parsed = parse_json(body);
  if (!parsed) {
    // The parser's message may quote the body, so the key is masked before the line is logged.
    log_line(redact("IA: la respuesta no es JSON: " + parsed.error(), secret));
    return std::unexpected(std::string(kNotJson));
  }
  return std::move(*parsed);
}

Result<Json> get_json(net::HttpClient& client, const net::HttpRequest& request, std::string_view secret) {
  auto answer = client.send(request);
  if (!answer) return std::unexpected(map_http_error(answer.error(), secret));
  return read_json(answer->body, secret);
}

// The request is a copy, so the method, header and body set here stay out of the caller's object.
Result<Json> post_json(net::HttpClient& client, net::HttpRequest request, const Json& body, std::string_view secret) {
  request.method = net::HttpRequest::Method::Post;
  if (!request.find_header("Content-Type")) request.headers.push_back({"Content-Type", "application/json"});
  request.body = write_json(body);
  return get_json(client, request, secret);
}

bool rejects_setting(std::string_view error, std::initializer_list<std::string_view> words) {
  // The prefix comes from map_http_error. A 400 mapped to BAD_KEY or NO_CREDIT therefore does not
  // count as a rejected setting.
  if (error.size() <= 7 || !error.starts_with("HTTP 400")) return false;
  // Only the text is lower-cased, so the words must be given in lower case: "think" matches "HTTP
  // 400: Unknown name thinkingConfig".
  std::string lowered = lower(error);
  for (std::string_view word : words)
    if (lowered.find(word) != std::string::npos) return true;
  return false;
}

Result<Json> post_json_with_retry(const TimedClient& agent, const std::string& address, std::string_view provider,
                                  std::string_view key, Json body, std::string_view drop_key,
                                  std::initializer_list<std::string_view> words) {
  auto build = [&] {
    net::HttpRequest request = agent.request(net::HttpRequest::Method::Post, address);
    add_auth_headers(request, provider, key);
    return request;
  };
  auto first = post_json(*agent.client, build(), body, key);
  if (first || !rejects_setting(first.error(), words)) return first;
  // The body is this function's own copy. The second result is returned whatever it is, so at most
  // two requests are sent.
  if (body.is_object()) body.erase(std::string(drop_key));
  return post_json(*agent.client, build(), body, key);
}

}  // namespace brisel::ai
