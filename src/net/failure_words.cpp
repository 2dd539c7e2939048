/*
 * Turns an origin into the short server name a user reads, and a libcurl result code into a
 * Spanish sentence naming that server. The HTTP client computes the name once per request with
 * place_of and passes it to failure_words for its failure texts. Nothing is kept between calls;
 * the one side effect is the log line.
 */
#include "net/failure_words.h"

#include <curl/curl.h>

#include "platform/log.h"

namespace brisel::net {

std::string place_of(std::string_view origin) {
  std::size_t scheme_end = origin.find("://");
  std::string_view scheme = scheme_end == std::string_view::npos ? std::string_view() : origin.substr(0, scheme_end);
  std::string_view rest = scheme_end == std::string_view::npos ? origin : origin.substr(scheme_end + 3);
  for (std::string_view port : {std::string_view(":443"), std::string_view(":80")}) {
    bool default_port = (scheme == "https" && port == ":443") || (scheme == "http" && port == ":80");
    if (default_port && rest.ends_with(port)) rest.remove_suffix(port.size());
  }
  return std::string(rest);
}

std::string failure_words(int code, std::string_view place, std::string_view library_text) {
  // Logged before the code is mapped, since many codes share one sentence and the detail would
  // otherwise be lost.
  if (!library_text.empty()) log_line("red: " + std::string(place) + ": " + std::string(library_text));
  const std::string where(place);
  switch (static_cast<CURLcode>(code)) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return "No se encontró el servidor " + where;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_PROXY:
      // The place is left out: the step that failed is the proxy, not the server.
      return "No se pudo pasar por el proxy de la red";
    case CURLE_COULDNT_CONNECT:
      return "No se pudo conectar con " + where;
    case CURLE_OPERATION_TIMEDOUT:
      return where + " tardó demasiado en responder";
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED:
      return "No se pudo abrir una conexión segura con " + where;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
      return "Se cortó la conexión con " + where;
    case CURLE_HTTP_RETURNED_ERROR:
      return where + " respondió con un error";
    case CURLE_WEIRD_SERVER_REPLY:
      return where + " respondió algo que no es HTTP";
    case CURLE_TOO_MANY_REDIRECTS:
      return where + " redirigió demasiadas veces";
    case CURLE_OUT_OF_MEMORY:
      return "Faltó memoria para el pedido";
    default:
      return "Falló la conexión con " + where;
  }
}

}  // namespace brisel::net
