/*
 * Holds what differs between providers: base address, credential headers and key store entry.
 * Fixed providers take their address from ServiceAddresses, while a custom one must pass two
 * separate readings of the typed address, one by plain text search and one by libcurl. Plain http
 * is accepted only for this computer.
 */
#include "ai/providers.h"

#include <curl/curl.h>

#include <memory>

#include "ai/text.h"

namespace brisel::ai {

namespace {

// The IPv6 form keeps its brackets because both simple_host and libcurl return the host that way.
bool is_local_host(std::string_view host) { return host == "localhost" || host == "127.0.0.1" || host == "[::1]"; }

// The host named by a lower-cased address, read the simple way: after "://",
// without user information, port, path, query or fragment.
std::string simple_host(std::string_view lowered) {
  std::string_view rest;
  if (auto at = lowered.find("://"); at != std::string_view::npos) {
    rest = lowered.substr(at + 3);
    rest = rest.substr(0, rest.find("://"));
  }
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  std::string_view hostport = authority;
  // The last "@" counts, since whatever stands before it is user information and not the host.
  if (auto at = authority.rfind('@'); at != std::string_view::npos) hostport = authority.substr(at + 1);
  // A bracketed address contains colons itself, so it has to be handled before the cut at the
  // port.
  if (hostport.starts_with('[')) return std::string(hostport.substr(0, hostport.find(']'))) + "]";
  return std::string(hostport.substr(0, hostport.find(':')));
}

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// Whether the HTTP library reads `base` as https to some host, or as http to
// this computer: the address is used by it, so its reading must agree.
bool library_agrees(const std::string& base) {
  // The handle is released by UrlDeleter on every return path.
  std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
  if (!url || curl_url_set(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK) return false;
  // libcurl allocates each part it returns; the text is copied in lower case and then given back
  // with curl_free. A part that cannot be read becomes empty.
  auto part = [&](CURLUPart which) {
    char* value = nullptr;
    if (curl_url_get(url.get(), which, &value, 0) != CURLUE_OK || !value) return std::string();
    std::string out = lower(value);
    curl_free(value);
    return out;
  };
  std::string scheme = part(CURLUPART_SCHEME);
  std::string host = part(CURLUPART_HOST);
  if (host.empty()) return false;
  return scheme == "https" || (scheme == "http" && is_local_host(host));
}

Result<std::string> custom_base_url(const std::optional<std::string>& given) {
  std::string_view trimmed = given ? trim_space(*given) : std::string_view{};
  if (trimmed.empty()) return std::unexpected(std::string(kMissingBaseUrl));
  std::string base(trimmed);
  while (base.ends_with('/')) base.pop_back();
  std::string lowered = lower(base);
  std::string host = simple_host(lowered);
  bool accepted =
      (!host.empty() && lowered.starts_with("https://")) || (is_local_host(host) && lowered.starts_with("http://"));
  if (!accepted || !library_agrees(base)) return std::unexpected(std::string(kBadBaseUrl));
  return base;
}

}  // namespace

// The typed address matters only for "custom"; a fixed provider ignores it, so its key cannot be
// sent to another host this way.
Result<std::string> provider_base_url(const ServiceAddresses& fixed, std::string_view provider,
                                      const std::optional<std::string>& base_url) {
  if (provider == kAnthropic) return fixed.anthropic;
  if (provider == kOpenAi) return fixed.openai;
  if (provider == kGemini) return fixed.gemini;
  if (provider == kCustom) return custom_base_url(base_url);
  return std::unexpected(std::string(kUnknownProvider));
}

// A custom service without a key gets no Authorization header at all, instead of a "Bearer " with
// nothing after it. Gemini and Anthropic get their key header in every case.
void add_auth_headers(net::HttpRequest& request, std::string_view provider, std::string_view key) {
  if (provider == kGemini) {
    request.headers.push_back({"x-goog-api-key", std::string(key)});
  } else if (provider == kAnthropic) {
    request.headers.push_back({"x-api-key", std::string(key)});
    request.headers.push_back({"anthropic-version", "2023-06-01"});
  } else if (!key.empty()) {
    request.headers.push_back({"Authorization", "Bearer " + std::string(key)});
  }
}

// Reading, writing and removing a key all use this name, such as "ai-openai". With another prefix,
// keys already stored would no longer be found.
std::string provider_key_entry(std::string_view provider) { return "ai-" + std::string(provider); }

}  // namespace brisel::ai
