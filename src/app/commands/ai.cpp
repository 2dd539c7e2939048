/*
 * Connects the page's AI commands to the program's AI client. Each handler reads its arguments
 * through an ArgReader, stops at the first check if reading failed, makes one call on the client
 * or on the completion and transcription functions, and hands the result to to_reply. The
 * overloads of to_reply choose the shape of the answer from the result's type, so handlers contain
 * no conversion of their own.
 */
#include "app/commands/ai.h"

#include "ai/client.h"
#include "ai/completion.h"
#include "ai/requests.h"
#include "ai/transcription.h"
#include "app/services.h"
#include "ipc/args.h"

namespace brisel::commands {

namespace {

// A list of models becomes a JSON array of strings; an empty list is still a success.
Reply to_reply(const Result<std::vector<std::string>>& models) {
  if (!models) return Reply::error(models.error());
  return Reply::value(Json(*models));
}
Reply to_reply(const Result<std::string>& text) {
  if (!text) return Reply::error(text.error());
  return Reply::value(Json(*text));
}
// There is nothing to return on success, so the page gets a reply without a value.
Reply to_reply(const Result<void>& done) {
  if (!done) return Reply::error(done.error());
  return Reply::value();
}

}  // namespace

Reply ai_models(App& app, const Call& call) {
  ArgReader r(call);
  auto provider = r.text("provider");
  auto base_url = r.opt_text("baseUrl");
  // One check after all the reads covers every argument; the values must not be used before it.
  if (auto e = r.failure()) return *e;
  return to_reply(app.services->ai.list_models_with_stored_key(provider, base_url));
}

Reply ai_connect(App& app, const Call& call) {
  ArgReader r(call);
  auto provider = r.text("provider");
  auto key = r.text("key");
  auto base_url = r.opt_text("baseUrl");
  if (auto e = r.failure()) return *e;
  return to_reply(app.services->ai.verify_and_store_key(provider, key, base_url));
}

Reply ai_disconnect(App& app, const Call& call) {
  ArgReader r(call);
  auto provider = r.text("provider");
  if (auto e = r.failure()) return *e;
  return to_reply(app.services->ai.forget_key(provider));
}

Reply ai_warm(App& app, const Call& call) {
  ArgReader r(call);
  auto provider = r.text("provider");
  auto base_url = r.opt_text("baseUrl");
  if (auto e = r.failure()) return *e;
  return to_reply(app.services->ai.warm_connection(provider, base_url));
}

Reply ai_complete(App& app, const Call& call) {
  ArgReader r(call);
  // The decoder builds the whole request record, so a malformed field is reported by the same
  // failure check as a missing argument.
  auto req = r.record("req", decode_complete_req);
  if (auto e = r.failure()) return *e;
  return to_reply(ai::complete(app.services->ai, req));
}

Reply ai_transcribe(App& app, const Call& call) {
  ArgReader r(call);
  auto req = r.record("req", decode_transcribe_req);
  if (auto e = r.failure()) return *e;
  // The transcript can be empty, and then the page receives an empty string rather than an error.
  return to_reply(ai::transcribe_audio(app.services->ai, req));
}

}  // namespace brisel::commands
