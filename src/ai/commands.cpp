/*
 * Reads the arguments of the AI commands and answers each call through not_yet_available. Every
 * handler follows the same order: read all arguments with one ArgReader, ask it once for a
 * failure, and return that failure ahead of the other reply.
 */
#include "ai/commands.h"

#include "ai/requests.h"
#include "lib/args.h"
#include "lib/unavailable.h"

namespace brisel::commands {

Reply ai_models(App&, const Call& call) {
  ArgReader r(call);
  auto provider = r.text("provider");
  auto base_url = r.opt_text("baseUrl");
  // The reader is asked after the last argument, so one test covers them all. An argument added
  // later has to be read above this line.
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, provider, base_url);
}

Reply ai_connect(App&, const Call& call) {
  ArgReader r(call);
  auto provider = r.text("provider");
  auto key = r.text("key");
  auto base_url = r.opt_text("baseUrl");
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, provider, key, base_url);
}

Reply ai_disconnect(App&, const Call& call) {
  ArgReader r(call);
  auto provider = r.text("provider");
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, provider);
}

Reply ai_warm(App&, const Call& call) {
  ArgReader r(call);
  auto provider = r.text("provider");
  auto base_url = r.opt_text("baseUrl");
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, provider, base_url);
}

Reply ai_complete(App&, const Call& call) {
  ArgReader r(call);
  // The decoder checks the fields of the nested record, and its outcome is covered by the same
  // failure test.
  auto req = r.record("req", decode_complete_req);
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, req);
}

Reply ai_transcribe(App&, const Call& call) {
  ArgReader r(call);
  auto req = r.record("req", decode_transcribe_req);
  if (auto e = r.failure()) return *e;
  return not_yet_available(call, req);
}

}  // namespace brisel::commands
