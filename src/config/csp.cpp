/*
 * Builds the policy as one string, directive by directive, from the build's hosts and the script
 * hashes. with_connect_source works on such a finished text and widens a single directive in it.
 */
#include "config/csp.h"

#include <build_settings.h>

#include <initializer_list>

namespace brisel {

CspSettings CspSettings::from_build() {
  return {std::string(build::google_api_domain), std::string(build::google_content_domain),
          std::string(build::sharing_origin), std::string(build::samples_origin)};
}

// Inserts before the semicolon that ends the directive, or at the end of the text when it comes
// last: "connect-src 'self'; font-src data:" with "blob:" gives "connect-src 'self' blob:;
// font-src data:". A policy without the directive comes back unchanged, so the source is not
// added.
std::string with_connect_source(std::string policy, std::string_view source) {
  constexpr std::string_view directive = "connect-src";
  std::size_t at = policy.find(directive);
  if (at == std::string::npos) return policy;
  std::size_t end = policy.find(';', at);
  policy.insert(end == std::string::npos ? policy.size() : end, " " + std::string(source));
  return policy;
}

std::string content_security_policy(const CspSettings& settings,
                                    std::span<const std::string_view> script_hashes) {
  std::string policy;
  // The separator goes in front of every directive but the first, so the text never ends in one.
  auto directive = [&](std::string_view name, std::initializer_list<std::string_view> sources) {
    if (!policy.empty()) policy += "; ";
    policy += name;
    for (std::string_view source : sources) {
      policy += ' ';
      policy += source;
    }
  };
  // The wildcard covers subdomains, not the bare domain itself.
  const std::string google_api = "https://*." + settings.google_api_domain;
  const std::string google_content = "https://*." + settings.google_content_domain;

  // The page's native calls go through a script message handler, so no IPC origin is listed.
  directive("base-uri", {"'self'"});
  directive("connect-src", {"'self'", google_api, settings.sharing_origin});
  directive("default-src", {"'self'"});
  directive("font-src", {"'self'", "data:"});
  directive("form-action", {"'none'"});
  directive("frame-src", {"'none'"});
  directive("img-src", {"'self'", "data:", "blob:", google_content});
  directive("media-src", {"'self'", "data:", "blob:", settings.samples_origin});
  directive("object-src", {"'none'"});
  directive("script-src", {"'self'"});
  // Extends the directive just written, so this loop must stay directly after script-src.
  for (std::string_view hash : script_hashes) {
    policy += ' ';
    policy += hash;
  }
  directive("style-src", {"'self'", "'unsafe-inline'"});
  return policy;
}

}  // namespace brisel
