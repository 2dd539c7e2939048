#pragma once
// The records of the AI commands.
#include <cstdint>
#include <optional>
#include <string>

#include "ipc/args.h"
#include "ipc/call.h"
#include "ipc/json.h"

namespace brisel {

inline constexpr std::uint32_t kDefaultMaxTokens = 1024;
inline constexpr std::uint64_t kDefaultTimeoutSeconds = 60;
inline constexpr const char* kDefaultAudioMime = "audio/wav";

// Argument `req` of ai_complete.
struct CompleteReq {
  std::string provider;
  std::string model;
  std::optional<std::string> base_url;  // the "custom" provider's base address
  std::string system;
  std::string prompt;
  bool json = false;  // ask for a JSON answer
  std::uint32_t max_tokens = kDefaultMaxTokens;
  std::uint64_t timeout = kDefaultTimeoutSeconds;  // seconds, the whole request
  std::optional<Bytes> audio;
  std::string mime = kDefaultAudioMime;  // of `audio`
};

// Argument `req` of ai_transcribe.
struct TranscribeReq {
  std::string provider;
  std::string model;
  std::optional<std::string> base_url;
  Bytes audio;
  std::string mime;
};

Result<CompleteReq> decode_complete_req(const Json& value);
Result<TranscribeReq> decode_transcribe_req(const Json& value);

}  // namespace brisel
