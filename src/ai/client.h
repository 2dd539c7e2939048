#pragma once
// The AI provider client: keys in the keychain, the shared HTTP client,
// model lists, connecting and forgetting a provider.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ai/http_json.h"
#include "ai/providers.h"
#include "net/key_store.h"
#include "net/shared_http_client.h"

namespace brisel::ai {

// Overall time-outs, in seconds, of the requests made here.
inline constexpr std::uint64_t kListModelsSeconds = 20;
inline constexpr std::uint64_t kWarmSeconds = 8;
// No request waits longer than this, whatever time-out the page asks for.
inline constexpr std::uint64_t kLongestRequestSeconds = 60;

// The longest answer body read, by kind of answer.
inline constexpr std::size_t kModelListBytes = 8u << 20;
inline constexpr std::size_t kCompletionBytes = 8u << 20;
inline constexpr std::size_t kTranscriptionBytes = 1u << 20;
inline constexpr std::size_t kWarmBytes = 64u << 10;

// What a completion or a transcription needs before its request.
struct PreparedCall {
  std::string key;
  std::string base;
  TimedClient agent;
};

class AiClient {
 public:
  AiClient(net::SharedHttpClient& agent, net::KeyStore& keys, ServiceAddresses addresses)
      : agent_(agent), keys_(keys), addresses_(std::move(addresses)) {}

  Result<std::string> provider_base_url(std::string_view provider, const std::optional<std::string>& base_url) const {
    return ai::provider_base_url(addresses_, provider, base_url);
  }
  // The shared client with a per-request time-out (at most kLongestRequestSeconds)
  // and the longest answer body taken.
  Result<TimedClient> http_agent(std::uint64_t seconds, std::size_t max_body_bytes);
  // The stored key; the empty key for "custom" without one, "NO_KEY" for the others.
  Result<std::string> load_provider_key(std::string_view provider);
  // The key, the base address and the client, once the model id and media type are safe to send.
  Result<PreparedCall> prepare_call(std::string_view provider, const std::optional<std::string>& base_url,
                                    std::string_view model, std::string_view mime, std::uint64_t seconds,
                                    std::size_t max_body_bytes);

  Result<std::vector<std::string>> list_models(std::string_view provider, const std::optional<std::string>& base_url,
                                               std::string_view key);
  // ai_connect: lists the models with the key and keeps the key when that works.
  Result<std::vector<std::string>> verify_and_store_key(std::string_view provider, std::string_view key,
                                                        const std::optional<std::string>& base_url);
  // ai_models
  Result<std::vector<std::string>> list_models_with_stored_key(std::string_view provider,
                                                               const std::optional<std::string>& base_url);
  // ai_warm: one request to the base address; its outcome is not looked at.
  Result<void> warm_connection(std::string_view provider, const std::optional<std::string>& base_url);
  // ai_disconnect: forgets the key; a provider without one is no failure.
  Result<void> forget_key(std::string_view provider);

 private:
  net::SharedHttpClient& agent_;
  net::KeyStore& keys_;
  ServiceAddresses addresses_;
};

// The model ids of a model-list answer, in the service's order.
std::vector<std::string> read_model_list(std::string_view provider, const Json& answer);

}  // namespace brisel::ai
