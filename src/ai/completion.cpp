/*
 * Turns one prompt into a request in the form its provider expects and pulls the answer text out
 * of the JSON that comes back. complete first gets key, address and client from AiClient, then
 * takes the Gemini, the Anthropic or the chat-completions path, the last serving both "openai" and
 * "custom". Optional thinking or effort settings are sent first and dropped for one more try if
 * the service rejects them. Error texts from the HTTP layer pass through unchanged.
 */
#include "ai/completion.h"

#include <glib.h>

#include <algorithm>

#include "ai/text.h"

namespace brisel::ai {

namespace {

// GLib allocates the encoded text, so it is copied and then released with g_free.
std::string base64(const Bytes& data) {
  gchar* encoded = g_base64_encode(data.data(), data.size());
  std::string out(encoded);
  g_free(encoded);
  return out;
}

// The thinking setting for `model`; null for the older families, which take none.
Json thinking_config(std::string_view model) {
  std::string m = lower(model);
  // The 2.5 family must be tested before the wider "gemini-2" prefix, which would also match it.
  // So "gemini-2.5-pro" gets a budget of 128, "gemini-2.5-flash" 0, and "gemini-2.0-flash" no
  // setting at all.
  if (m.starts_with("gemini-2.5")) return {{"thinkingBudget", m.find("pro") != std::string::npos ? 128 : 0}};
  if (m.starts_with("gemini-1") || m.starts_with("gemini-2")) return nullptr;
  // Any other name gets a level instead of a budget: "minimal" with "flash" in it, "low" without.
  return {{"thinkingLevel", m.find("flash") != std::string::npos ? "minimal" : "low"}};
}

std::string join(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) out += t;
  return out;
}

// Looks before it reads, so a missing step in the path gives null instead of an exception. The
// result points into value and is valid only as long as value lives.
const Json* at_pointer(const Json& value, const char* pointer) {
  const Json::json_pointer p(pointer);
  return value.contains(p) ? &value.at(p) : nullptr;
}

}  // namespace

// The test is case-sensitive and goes by prefix: "o3" and "gpt-5-mini" match, "gpt-4o" does not. A
// custom service never matches, whatever its model is called.
bool takes_reasoning_effort(std::string_view provider, std::string_view model) {
  return provider == kOpenAi && (model.starts_with("gpt-5") || model.starts_with("o"));
}

// Audio, when given, comes before the prompt in the same user turn.
Json gemini_body(const CompleteReq& req) {
  Json parts = Json::array();
  if (req.audio) parts.push_back({{"inline_data", {{"data", base64(*req.audio)}, {"mime_type", req.mime}}}});
  parts.push_back({{"text", req.prompt}});
  Json config = {{"maxOutputTokens", req.max_tokens}};
  if (req.json) config["responseMimeType"] = "application/json";
  return {
      {"contents", Json::array({{{"parts", parts}, {"role", "user"}}})},
      {"generationConfig", config},
      {"systemInstruction", {{"parts", Json::array({{{"text", req.system}}})}}},
  };
}

// The json flag and the audio of the request have no part in this body.
Json anthropic_body(const CompleteReq& req) {
  return {
      {"max_tokens", req.max_tokens}, {"messages", Json::array({{{"content", req.prompt}, {"role", "user"}}})},
      {"model", req.model},           {"output_config", {{"effort", "low"}}},
      {"system", req.system},
  };
}

Json chat_body(const CompleteReq& req) {
  Json body = {
      {"messages",
       Json::array({{{"content", req.system}, {"role", "system"}}, {{"content", req.prompt}, {"role", "user"}}})},
      {"model", req.model},
  };
  // OpenAI's limit has its own member name and also counts reasoning tokens, hence the floor: 500
  // is raised to 2048, 4000 stays. Other services get the asked number as it is.
  if (req.provider == kOpenAi)
    body["max_completion_tokens"] = std::max<std::uint32_t>(req.max_tokens, 2048);
  else
    body["max_tokens"] = req.max_tokens;
  if (takes_reasoning_effort(req.provider, req.model)) body["reasoning_effort"] = "low";
  if (req.json) body["response_format"] = {{"type", "json_object"}};
  return body;
}

// The body is taken by value, so adding and removing the thinking setting never touches the
// caller's copy.
Result<Json> gemini_generate(const TimedClient& agent, const std::string& base, std::string_view model,
                             std::string_view key, Json body) {
  const std::string address = base + "/models/" + path_segment(model) + ":generateContent";
  // Each attempt needs a request of its own, because post_json consumes the one it is given.
  auto build = [&] {
    net::HttpRequest request = agent.request(net::HttpRequest::Method::Post, address);
    add_auth_headers(request, kGemini, key);
    return request;
  };
  Json thinking = thinking_config(model);
  if (thinking.is_null()) return post_json(*agent.client, build(), body, key);
  body["generationConfig"]["thinkingConfig"] = std::move(thinking);
  auto first = post_json(*agent.client, build(), body, key);
  // Only a status 400 whose text mentions "think" leads to the second try. A time-out or a refused
  // key is returned at once, as leaving out the setting would not help.
  if (first || !rejects_setting(first.error(), {"think"})) return first;
  body["generationConfig"].erase("thinkingConfig");
  return post_json(*agent.client, build(), body, key);
}

std::vector<std::string> gemini_text_parts(const Json& parts) {
  std::vector<std::string> texts;
  if (!parts.is_array()) return texts;
  for (const Json& part : parts) {
    if (!part.is_object()) continue;
    auto text = part.find("text");
    if (text != part.end() && text->is_string()) texts.push_back(text->get<std::string>());
  }
  return texts;
}

// Unlike the Gemini reader, this one also requires the type "text", so blocks of other kinds are
// left out even if they carry a text member.
std::vector<std::string> anthropic_text_blocks(const Json& content) {
  std::vector<std::string> texts;
  if (!content.is_array()) return texts;
  for (const Json& block : content) {
    if (!block.is_object()) continue;
    auto type = block.find("type");
    auto text = block.find("text");
    if (type != block.end() && *type == "text" && text != block.end() && text->is_string())
      texts.push_back(text->get<std::string>());
  }
  return texts;
}

Result<std::string> complete(AiClient& ai, const CompleteReq& req) {
  auto call = ai.prepare_call(req.provider, req.base_url, req.model, req.mime, req.timeout, kCompletionBytes);
  if (!call) return std::unexpected(call.error());
  const std::string& key = call->key;
  const std::string& base = call->base;
  // The references point into call, which must stay alive until the function returns.
  TimedClient& agent = call->agent;

  if (req.provider == kGemini) {
    auto answer = gemini_generate(agent, base, req.model, key, gemini_body(req));
    if (!answer) return std::unexpected(answer.error());
    const Json* parts = at_pointer(*answer, "/candidates/0/content/parts");
    std::string text = parts ? join(gemini_text_parts(*parts)) : std::string();
    // For Gemini, an answer without text is an error. The other two paths return an empty string
    // as a success.
    if (text.empty()) return std::unexpected(std::string("EMPTY"));
    return text;
  }
  if (req.provider == kAnthropic) {
    // The retry removes output_config whole, since effort is the one setting in it.
    auto answer = post_json_with_retry(agent, base + "/messages", req.provider, key, anthropic_body(req),
                                       "output_config", {"effort", "output_config"});
    if (!answer) return std::unexpected(answer.error());
    // A refusal arrives as a successful answer, so it has to be caught before the content is read.
    if (answer->is_object() && answer->value("stop_reason", Json()) == "refusal")
      return std::unexpected(std::string("REFUSED"));
    return answer->is_object() && answer->contains("content") ? join(anthropic_text_blocks((*answer)["content"]))
                                                              : std::string();
  }
  const std::string address = base + "/chat/completions";
  Result<Json> answer;
  // The same test decides in chat_body whether reasoning_effort is added. The two must agree, or
  // the retry would have nothing to remove.
  if (takes_reasoning_effort(req.provider, req.model)) {
    answer =
        post_json_with_retry(agent, address, req.provider, key, chat_body(req), "reasoning_effort", {"reasoning"});
  } else {
    net::HttpRequest request = agent.request(net::HttpRequest::Method::Post, address);
    add_auth_headers(request, req.provider, key);
    answer = post_json(*agent.client, std::move(request), chat_body(req), key);
  }
  if (!answer) return std::unexpected(answer.error());
  // The content can be null or absent in a valid answer; both give the empty string.
  const Json* content = at_pointer(*answer, "/choices/0/message/content");
  return content && content->is_string() ? content->get<std::string>() : std::string();
}

}  // namespace brisel::ai
