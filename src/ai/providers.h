#pragma once
// The AI providers: ids, base addresses, credentials, keychain entries.
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "ipc/result.h"
#include "net/http_client.h"

namespace brisel::ai {

inline constexpr std::string_view kGemini = "gemini";
inline constexpr std::string_view kAnthropic = "anthropic";
inline constexpr std::string_view kOpenAi = "openai";
inline constexpr std::string_view kCustom = "custom";

inline constexpr std::string_view kUnknownProvider = "Proveedor desconocido";
inline constexpr std::string_view kMissingBaseUrl = "Falta la dirección del servicio";
inline constexpr std::string_view kBadBaseUrl =
    "La dirección tiene que empezar con https:// (http:// solo para un servicio en este equipo)";
inline constexpr std::string_view kMissingKey = "Falta la clave";
inline constexpr std::string_view kNoKey = "NO_KEY";
inline constexpr std::string_view kBadKeyChars = "La clave tiene caracteres no permitidos";
inline constexpr std::string_view kBadModelChars = "El modelo tiene caracteres no permitidos";
inline constexpr std::string_view kBadMimeChars = "El tipo de audio tiene caracteres no permitidos";

// Base addresses of the fixed providers, without a trailing slash.
struct ServiceAddresses {
  std::string gemini;
  std::string anthropic;
  std::string openai;
};

// The base address for `provider`: the fixed one, or the checked user-given
// one for "custom" (trimmed, trailing slashes removed, letter case kept).
Result<std::string> provider_base_url(const ServiceAddresses& fixed, std::string_view provider,
                                      const std::optional<std::string>& base_url);

// Adds the provider's credentials to `request`.
void add_auth_headers(net::HttpRequest& request, std::string_view provider, std::string_view key);

// The keychain account of a provider's key.
std::string provider_key_entry(std::string_view provider);

}  // namespace brisel::ai
