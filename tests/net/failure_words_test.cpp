// Network failures as the user reads them.
#include "net/failure_words.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

namespace brisel::net {
namespace {

// The port goes only when it matches the scheme: 80 is dropped after http, while 443 is dropped
// after https but kept after http.
TEST(FailureWords, ThePlaceLeavesOutTheSchemesDefaultPort) {
  EXPECT_EQ(place_of("https://api.openai.com:443"), "api.openai.com");
  EXPECT_EQ(place_of("http://127.0.0.1:80"), "127.0.0.1");
  EXPECT_EQ(place_of("http://127.0.0.1:8765"), "127.0.0.1:8765");
  EXPECT_EQ(place_of("http://example.com:443"), "example.com:443");
}

TEST(FailureWords, SpanishForTheLibrarysFailures) {
  // The last row gets the general wording, which names no cause.
  const std::pair<CURLcode, std::string> cases[] = {
      {CURLE_COULDNT_RESOLVE_HOST, "No se encontró el servidor api.x.com"},
      {CURLE_COULDNT_CONNECT, "No se pudo conectar con api.x.com"},
      {CURLE_PEER_FAILED_VERIFICATION, "No se pudo abrir una conexión segura con api.x.com"},
      {CURLE_RECV_ERROR, "Se cortó la conexión con api.x.com"},
      {CURLE_UNSUPPORTED_PROTOCOL, "Falló la conexión con api.x.com"},
  };
  // The same English text accompanies each code, so the Spanish words must come from the code and
  // the place alone.
  for (const auto& [code, words] : cases)
    EXPECT_EQ(failure_words(code, "api.x.com", "Could not resolve host: api.x.com"), words) << code;
}

}  // namespace
}  // namespace brisel::net
