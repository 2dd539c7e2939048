/*
 * Turns a recording into text with one request to the chosen provider. transcribe_audio has the
 * client prepare the key, base address and timed HTTP client, then takes one of two routes: Gemini
 * gets a JSON body with the audio in base64 beside an instruction, any other provider gets a
 * multipart upload. Both answers end in trimmed_text, which looks for the transcript at a
 * different place for each. An error from any step goes back to the caller unchanged.
 */
#include "ai/transcription.h"

#include <glib.h>

#include "ai/completion.h"
#include "ai/text.h"

namespace brisel::ai {

namespace {

Json gemini_transcription_body(const TranscribeReq& req) {
  // Base64 makes four characters of every three bytes, so 30,000 bytes of audio become 40,000
  // characters. GLib allocates the result, and it is freed as soon as the string holds its own
  // copy.
  gchar* encoded = g_base64_encode(req.audio.data(), req.audio.size());
  std::string data(encoded);
  g_free(encoded);
  return {
      {"contents",
       Json::array({{{"parts", Json::array({{{"inline_data", {{"data", std::move(data)}, {"mime_type", req.mime}}}},
                                            {{"text", kTranscribeInstruction}}})},
                     {"role", "user"}}})},
      {"generationConfig", {{"maxOutputTokens", 400}}},
  };
}

// The text member of an answer, trimmed; the empty text when there is none.
std::string trimmed_text(const Json& answer, const char* pointer) {
  // at() throws on a path that does not exist, so contains() has to come first; the type check
  // likewise guards get_ref.
  const Json::json_pointer p(pointer);
  if (!answer.contains(p) || !answer.at(p).is_string()) return {};
  return std::string(trim_space(answer.at(p).get_ref<const std::string&>()));
}

}  // namespace

std::string upload_file_name(std::string_view mime) {
  // The word may stand anywhere in the media type, so "audio/ogg; codecs=opus" still gives
  // "voz.ogg". The first match wins, and a type with none of the words, an empty one included,
  // gets the webm name.
  auto has = [&](std::string_view word) { return mime.find(word) != std::string_view::npos; };
  if (has("ogg")) return "voz.ogg";
  if (has("wav")) return "voz.wav";
  if (has("mp4")) return "voz.m4a";
  return "voz.webm";
}

std::string multipart_body(const Bytes& audio, std::string_view mime) {
  const std::string boundary(kMultipartBoundary);
  std::string body;
  constexpr std::pair<std::string_view, std::string_view> kFields[] = {
      {"model", "whisper-1"}, {"language", "es"}, {"response_format", "json"}};
  for (auto [name, value] : kFields) {
    body += "--" + boundary + "\r\n";
    body += "Content-Disposition: form-data; name=\"" + std::string(name) + "\"\r\n\r\n";
    body += std::string(value) + "\r\n";
  }
  body += "--" + boundary + "\r\n";
  body += "Content-Disposition: form-data; name=\"file\"; filename=\"" + upload_file_name(mime) + "\"\r\n";
  body += "Content-Type: " + std::string(mime) + "\r\n\r\n";
  body.append(reinterpret_cast<const char*>(audio.data()), audio.size());
  // The line break before the dashes belongs to the delimiter, not to the audio, and the two
  // dashes after the boundary end the form.
  body += "\r\n--" + boundary + "--\r\n";
  return body;
}

Result<std::string> transcribe_audio(AiClient& ai, const TranscribeReq& req) {
  auto call =
      ai.prepare_call(req.provider, req.base_url, req.model, req.mime, kTranscribeSeconds, kTranscriptionBytes);
  if (!call) return std::unexpected(call.error());
  // These three refer into `call`, which therefore has to live until the function returns.
  const std::string& key = call->key;
  const std::string& base = call->base;
  TimedClient& agent = call->agent;

  if (req.provider == kGemini) {
    auto answer = gemini_generate(agent, base, req.model, key, gemini_transcription_body(req));
    if (!answer) return std::unexpected(answer.error());
    // An answer without text at this path is a success with an empty transcript, not an error.
    return trimmed_text(*answer, "/candidates/0/content/parts/0/text");
  }
  net::HttpRequest request = agent.request(net::HttpRequest::Method::Post, base + "/audio/transcriptions");
  add_auth_headers(request, req.provider, key);
  request.headers.push_back({"Content-Type", "multipart/form-data; boundary=" + std::string(kMultipartBoundary)});
  request.body = multipart_body(req.audio, req.mime);
  auto answer = get_json(*agent.client, request, key);
  if (!answer) return std::unexpected(answer.error());
  return trimmed_text(*answer, "/text");
}

}  // namespace brisel::ai
