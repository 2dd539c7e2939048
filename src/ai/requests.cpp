/*
 * Decodes the JSON records of completion and transcription requests into typed structs. Each
 * decoder reads its fields through one FieldReader, and finish then gives the record or the error.
 */
#include "ai/requests.h"

namespace brisel {

Result<CompleteReq> decode_complete_req(const Json& value) {
  FieldReader f(value);
  // Limits, time-out and media type fall back to the defaults when the record leaves them out, so
  // later code needs no test for them.
  CompleteReq req{
      .provider = f.text("provider"),
      .model = f.text("model"),
      .base_url = f.opt_text("base_url"),
      .system = f.text("system"),
      .prompt = f.text("prompt"),
      .json = f.boolean("json"),
      .max_tokens = f.opt_uint32("max_tokens").value_or(kDefaultMaxTokens),
      .timeout = f.opt_uint64("timeout").value_or(kDefaultTimeoutSeconds),
      .audio = f.opt_bytes("audio"),
      .mime = f.opt_text("mime").value_or(kDefaultAudioMime),
  };
  return f.finish(std::move(req));
}

// The media type is required here, while a completion falls back to a default one.
Result<TranscribeReq> decode_transcribe_req(const Json& value) {
  FieldReader f(value);
  TranscribeReq req{
      .provider = f.text("provider"),
      .model = f.text("model"),
      .base_url = f.opt_text("base_url"),
      .audio = f.bytes("audio"),
      .mime = f.text("mime"),
  };
  return f.finish(std::move(req));
}

}  // namespace brisel
