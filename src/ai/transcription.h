#pragma once
// A short recording turned into text by an AI service.
#include <string>
#include <string_view>

#include "ai/client.h"
#include "ai/requests.h"

namespace brisel::ai {

inline constexpr std::uint64_t kTranscribeSeconds = 15;
inline constexpr std::string_view kMultipartBoundary = "----brisel-voz-7f3a9c";
inline constexpr std::string_view kTranscribeInstruction =
    "Transcribí exactamente lo que se dice en este audio, en español. Respondé solo con el texto, sin comillas ni "
    "comentarios.";

// The body of ai_transcribe: the transcript, or an error text.
Result<std::string> transcribe_audio(AiClient& ai, const TranscribeReq& req);

// "voz." and the extension the media type names.
std::string upload_file_name(std::string_view mime);

// The multipart form of an upload to an audio transcription endpoint.
std::string multipart_body(const Bytes& audio, std::string_view mime);

}  // namespace brisel::ai
