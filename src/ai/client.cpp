/*
 * Keeps provider keys in the key store and uses them to list models, warm a connection or prepare
 * a longer call. A key passes check_key both before it is stored and after it is loaded, so
 * list_models can put it in a header as it is. Each request gets its address from
 * provider_base_url and its client from http_agent, which caps the time-out. Failures come back as
 * error texts in Result, and the first failing step ends the method.
 */
#include "ai/client.h"

#include <algorithm>

#include "ai/text.h"

namespace brisel::ai {

namespace {

// Keys go into request headers: control characters are never let through.
Result<void> check_key(std::string_view key) {
  if (net::has_control_char(key)) return std::unexpected(std::string(kBadKeyChars));
  return {};
}

}  // namespace

// Sends nothing: it only gathers what a later request needs. The key is loaded first, so a fixed
// provider without one gives "NO_KEY" even when the model id is also bad.
Result<PreparedCall> AiClient::prepare_call(std::string_view provider, const std::optional<std::string>& base_url,
                                            std::string_view model, std::string_view mime, std::uint64_t seconds,
                                            std::size_t max_body_bytes) {
  auto key = load_provider_key(provider);
  if (!key) return std::unexpected(key.error());
  auto base = provider_base_url(provider, base_url);
  if (!base) return std::unexpected(base.error());
  // The model id can become part of the request address and the media type part of the body, so
  // both are refused here, before a caller builds either.
  if (net::has_control_char(model)) return std::unexpected(std::string(kBadModelChars));
  if (net::has_control_char(mime)) return std::unexpected(std::string(kBadMimeChars));
  auto agent = http_agent(seconds, max_body_bytes);
  if (!agent) return std::unexpected(agent.error());
  return PreparedCall{std::move(*key), std::move(*base), std::move(*agent)};
}

// TimedClient holds a plain pointer and does not own the client, so what agent_ hands out must
// outlive the result.
Result<TimedClient> AiClient::http_agent(std::uint64_t seconds, std::size_t max_body_bytes) {
  auto client = agent_.get();
  if (!client) return std::unexpected(client.error());
  // The cap only lowers: 300 seconds become 60, while 20 stay 20.
  return TimedClient{*client, std::min(seconds, kLongestRequestSeconds), max_body_bytes};
}

Result<std::string> AiClient::load_provider_key(std::string_view provider) {
  auto stored = keys_.read(provider_key_entry(provider));
  if (!stored) return std::unexpected(stored.error());
  // There are two layers here: the Result tells whether the store could be read, the inner value
  // whether it holds an entry. A failed read must not pass for a missing key.
  if (!*stored) {
    // A custom service may run without a key. The empty string makes add_auth_headers leave out
    // its Authorization header.
    if (provider == kCustom) return std::string();
    return std::unexpected(std::string(kNoKey));
  }
  // The entry is checked again on the way out, because it goes into a header just like a typed
  // key.
  if (auto ok = check_key(**stored); !ok) return std::unexpected(ok.error());
  return std::move(**stored);
}

// An answer of an unexpected shape gives an empty list, not an error, and a malformed entry is
// skipped without losing the others.
std::vector<std::string> read_model_list(std::string_view provider, const Json& answer) {
  std::vector<std::string> ids;
  // The pointer leads into answer and is null when the member is missing or not an array.
  auto array_at = [&](const char* member) -> const Json* {
    if (!answer.is_object()) return nullptr;
    auto it = answer.find(member);
    return it != answer.end() && it->is_array() ? &*it : nullptr;
  };
  if (provider == kGemini) {
    const Json* models = array_at("models");
    if (!models) return ids;
    for (const Json& model : *models) {
      if (!model.is_object()) continue;
      auto methods = model.find("supportedGenerationMethods");
      auto name = model.find("name");
      if (methods == model.end() || !methods->is_array() || name == model.end() || !name->is_string()) continue;
      // Gemini also lists models that cannot write text, so an entry counts only if its methods
      // include generateContent.
      bool generates = false;
      for (const Json& m : *methods)
        generates = generates || (m.is_string() && m.get_ref<const std::string&>() == "generateContent");
      if (!generates) continue;
      // The id is sent back later after "/models/", so the prefix of 7 characters is cut here:
      // "models/abc" becomes "abc". The view points into answer until emplace_back copies it.
      std::string_view id = name->get_ref<const std::string&>();
      while (id.starts_with("models/")) id.remove_prefix(7);
      ids.emplace_back(id);
    }
    return ids;
  }
  const Json* data = array_at("data");
  if (!data) return ids;
  for (const Json& model : *data) {
    if (!model.is_object()) continue;
    auto id = model.find("id");
    if (id != model.end() && id->is_string()) ids.push_back(id->get<std::string>());
  }
  return ids;
}

// The key must already be free of control characters, since it is not checked here. Both callers
// in this class see to that.
Result<std::vector<std::string>> AiClient::list_models(std::string_view provider,
                                                       const std::optional<std::string>& base_url,
                                                       std::string_view key) {
  auto base = provider_base_url(provider, base_url);
  if (!base) return std::unexpected(base.error());
  auto agent = http_agent(kListModelsSeconds, kModelListBytes);
  if (!agent) return std::unexpected(agent.error());
  // The page size goes into the address because a single request is made and no further page is
  // followed.
  std::string path = provider == kGemini      ? "/models?pageSize=200"
                     : provider == kAnthropic ? "/models?limit=100"
                                              : "/models";
  net::HttpRequest request = agent->request(net::HttpRequest::Method::Get, *base + path);
  add_auth_headers(request, provider, key);
  auto answer = get_json(*agent->client, request, key);
  if (!answer) return std::unexpected(answer.error());
  return read_model_list(provider, *answer);
}

// The key is written only after the service has accepted it for a model list, so a failed attempt
// leaves an earlier stored key in place.
Result<std::vector<std::string>> AiClient::verify_and_store_key(std::string_view provider, std::string_view key,
                                                                const std::optional<std::string>& base_url) {
  // Spaces around a pasted key are dropped first, so a key of spaces alone counts as empty. The
  // trimmed form is both tried and stored.
  std::string_view k = trim_space(key);
  if (k.empty() && provider != kCustom) return std::unexpected(std::string(kMissingKey));
  if (k.empty()) return list_models(provider, base_url, k);  // a keyless service: nothing is stored
  if (auto ok = check_key(k); !ok) return std::unexpected(ok.error());
  auto models = list_models(provider, base_url, k);
  if (!models) return models;
  // A failed write is reported although the listing worked; otherwise the caller would take the
  // key as kept.
  if (auto stored = keys_.write(provider_key_entry(provider), k); !stored) return std::unexpected(stored.error());
  return models;
}

Result<std::vector<std::string>> AiClient::list_models_with_stored_key(std::string_view provider,
                                                                       const std::optional<std::string>& base_url) {
  auto key = load_provider_key(provider);
  if (!key) return std::unexpected(key.error());
  return list_models(provider, base_url, *key);
}

// No key is loaded or sent. Only a bad address or an unavailable client gives an error; the result
// of the request itself is dropped.
Result<void> AiClient::warm_connection(std::string_view provider, const std::optional<std::string>& base_url) {
  auto base = provider_base_url(provider, base_url);
  if (!base) return std::unexpected(base.error());
  auto agent = http_agent(kWarmSeconds, kWarmBytes);
  if (!agent) return std::unexpected(agent.error());
  (void)agent->client->send(agent->request(net::HttpRequest::Method::Get, *base));
  return {};
}

Result<void> AiClient::forget_key(std::string_view provider) {
  if (auto removed = keys_.remove(provider_key_entry(provider)); !removed) return std::unexpected(removed.error());
  return {};
}

}  // namespace brisel::ai
