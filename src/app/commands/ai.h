#pragma once
// Commands of the AI services.
#include "app/app.h"
#include "ipc/call.h"

namespace brisel::ai {
class AiClient;
}

namespace brisel::commands {

// With the program's own client: the built-in service addresses, the system
// keychain and the shared HTTP client.
Reply ai_models(App& app, const Call& call);
Reply ai_connect(App& app, const Call& call);
Reply ai_disconnect(App& app, const Call& call);
Reply ai_warm(App& app, const Call& call);
Reply ai_complete(App& app, const Call& call);
Reply ai_transcribe(App& app, const Call& call);

// The same commands with a given client.
Reply ai_models(ai::AiClient& ai, const Call& call);
Reply ai_connect(ai::AiClient& ai, const Call& call);
Reply ai_disconnect(ai::AiClient& ai, const Call& call);
Reply ai_warm(ai::AiClient& ai, const Call& call);
Reply ai_complete(ai::AiClient& ai, const Call& call);
Reply ai_transcribe(ai::AiClient& ai, const Call& call);

}  // namespace brisel::commands
