#pragma once
// The content security policy sent with every page the shell serves.
#include <span>
#include <string>
#include <string_view>

namespace brisel {

// Deployment hosts the page may reach or load from.
struct CspSettings {
  std::string google_api_domain;      // every subdomain over HTTPS
  std::string google_content_domain;  // every subdomain over HTTPS (account pictures)
  std::string sharing_origin;         // a whole origin, scheme included
  std::string samples_origin;         // a whole origin, scheme included

  static CspSettings from_build();
};

// `policy` with `source` added to its connect-src directive.
std::string with_connect_source(std::string policy, std::string_view source);

// The policy's eleven directives, "; "-separated; `script_hashes` are added to script-src.
std::string content_security_policy(const CspSettings& settings,
                                    std::span<const std::string_view> script_hashes);

}  // namespace brisel
