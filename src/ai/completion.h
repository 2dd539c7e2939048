#pragma once
// One prompt with a system instruction, answered by the named model.
#include <string>
#include <string_view>

#include "ai/client.h"
#include "ai/requests.h"
#include "ai/text.h"

namespace brisel::ai {

// The body of ai_complete: the answer text, or an error text.
Result<std::string> complete(AiClient& ai, const CompleteReq& req);

// Gemini's generateContent for `model`, with the thinking setting the model
// family takes; retried once without it when the service rejects it.
Result<Json> gemini_generate(const TimedClient& agent, const std::string& base, std::string_view model,
                             std::string_view key, Json body);

// The texts of Gemini answer parts, and of Anthropic text blocks, in order.
std::vector<std::string> gemini_text_parts(const Json& parts);
std::vector<std::string> anthropic_text_blocks(const Json& content);

// The request bodies, as sent.
Json gemini_body(const CompleteReq& req);
Json anthropic_body(const CompleteReq& req);
Json chat_body(const CompleteReq& req);

// Whether "openai" takes a reasoning setting for `model`.
bool takes_reasoning_effort(std::string_view provider, std::string_view model);

}  // namespace brisel::ai
