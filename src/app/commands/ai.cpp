#include "app/commands/ai.h"

#include "ai/client.h"
#include "ai/completion.h"
#include "ai/requests.h"
#include "ai/service_addresses.h"
#include "ai/transcription.h"
#include "build_settings.h"
#include "ipc/args.h"

namespace brisel::commands {

namespace {

ai::AiClient& program_client() {
  // HTTP_AGENT: one client, and one pool of connections, for every AI request.
  static net::SharedHttpClient HTTP_AGENT(net::HttpClientSettings{
      .connect_timeout = std::chrono::seconds(6),
      .max_idle_per_origin = 4,
      .user_agent = std::string(build::product_name) + "/" + std::string(build::version),
  });
  static net::SecretServiceKeyStore keys{std::string(build::app_id)};
  static ai::AiClient client(HTTP_AGENT, keys,
                             ai::ServiceAddresses{
                                 .gemini = std::string(build::gemini_api_base),
                                 .anthropic = std::string(build::anthropic_api_base),
                                 .openai = std::string(build::openai_api_base),
                             });
  return client;
}

Reply to_reply(const Result<std::vector<std::string>>& models) {
  if (!models) return Reply::error(models.error());
  return Reply::value(Json(*models));
}
Reply to_reply(const Result<std::string>& text) {
  if (!text) return Reply::error(text.error());
  return Reply::value(Json(*text));
}
Reply to_reply(const Result<void>& done) {
  if (!done) return Reply::error(done.error());
  return Reply::value();
}

}  // namespace

Reply ai_models(ai::AiClient& ai, const Call& call) {
  ArgReader r(call);
  auto provider = r.text("provider");
  auto base_url = r.opt_text("baseUrl");
  if (auto e = r.failure()) return *e;
  return to_reply(ai.list_models_with_stored_key(provider, base_url));
}

Reply ai_connect(ai::AiClient& ai, const Call& call) {
  ArgReader r(call);
  auto provider = r.text("provider");
  auto key = r.text("key");
  auto base_url = r.opt_text("baseUrl");
  if (auto e = r.failure()) return *e;
  return to_reply(ai.verify_and_store_key(provider, key, base_url));
}

Reply ai_disconnect(ai::AiClient& ai, const Call& call) {
  ArgReader r(call);
  auto provider = r.text("provider");
  if (auto e = r.failure()) return *e;
  return to_reply(ai.forget_key(provider));
}

Reply ai_warm(ai::AiClient& ai, const Call& call) {
  ArgReader r(call);
  auto provider = r.text("provider");
  auto base_url = r.opt_text("baseUrl");
  if (auto e = r.failure()) return *e;
  return to_reply(ai.warm_connection(provider, base_url));
}

Reply ai_complete(ai::AiClient& ai, const Call& call) {
  ArgReader r(call);
  auto req = r.record("req", decode_complete_req);
  if (auto e = r.failure()) return *e;
  return to_reply(ai::complete(ai, req));
}

Reply ai_transcribe(ai::AiClient& ai, const Call& call) {
  ArgReader r(call);
  auto req = r.record("req", decode_transcribe_req);
  if (auto e = r.failure()) return *e;
  return to_reply(ai::transcribe_audio(ai, req));
}

Reply ai_models(App&, const Call& call) { return ai_models(program_client(), call); }
Reply ai_connect(App&, const Call& call) { return ai_connect(program_client(), call); }
Reply ai_disconnect(App&, const Call& call) { return ai_disconnect(program_client(), call); }
Reply ai_warm(App&, const Call& call) { return ai_warm(program_client(), call); }
Reply ai_complete(App&, const Call& call) { return ai_complete(program_client(), call); }
Reply ai_transcribe(App&, const Call& call) { return ai_transcribe(program_client(), call); }

}  // namespace brisel::commands
