/*
 * Runs HttpClient over real sockets: a test sets up a LoopbackServer, sends through a client from
 * make_client and compares the result with what the server recorded. An error holds either a
 * StatusFailure, when the server answered with a failing status, or a TransportFailure, when no
 * usable answer came. Scripted answers are used up in order, so they are queued before the send
 * that should meet them. The server's connection count tells a reused connection from a new one
 * and shows when a request never left.
 */
#include "net/http_client.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "net/loopback_server.h"

namespace brisel::net {
namespace {

using testing::LoopbackServer;
using testing::ScriptedAnswer;

std::unique_ptr<HttpClient> make_client() {
  HttpClientSettings settings;
  settings.connect_timeout = std::chrono::seconds(2);
  auto client = HttpClient::create(settings);
  EXPECT_TRUE(client.has_value());
  return std::move(*client);
}

HttpRequest get(std::string url, std::uint64_t timeout = 5) {
  return HttpRequest{
      .method = HttpRequest::Method::Get, .url = std::move(url), .headers = {}, .body = {}, .timeout_seconds = timeout};
}

HttpRequest post(std::string url, std::string body) {
  return HttpRequest{.method = HttpRequest::Method::Post,
                     .url = std::move(url),
                     .headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer k"}},
                     .body = std::move(body),
                     .timeout_seconds = 5};
}

// std::get throws when the error holds a StatusFailure, so each use also checks the kind of
// failure. The result must already be known to have failed.
const TransportFailure& transport(const HttpResult& r) { return std::get<TransportFailure>(r.error()); }

TEST(HttpClient, SuccessAndStatusFailuresKeepTheBody) {
  LoopbackServer server;
  server.answer(ScriptedAnswer::json(200, R"({"ok":true})"));
  // Answers are taken in the order queued: the 200 goes to /a and the 503 to /b.
  server.answer(ScriptedAnswer::text(503, "busy"));
  auto client = make_client();

  auto ok = client->send(get(server.base() + "/a"));
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->status, 200);
  EXPECT_EQ(ok->body, R"({"ok":true})");

  auto failed = client->send(get(server.base() + "/b"));
  ASSERT_FALSE(failed);
  const auto& status = std::get<StatusFailure>(failed.error());
  EXPECT_EQ(status.status, 503);
  EXPECT_EQ(status.body, "busy");
}

TEST(HttpClient, PostSendsBodyAndHeadersAsGiven) {
  LoopbackServer server;
  auto client = make_client();
  HttpRequest request = post(server.base() + "/p?x=1", R"({"a":1})");
  // libcurl takes "Name:" with nothing after it as an order to leave the header out, so an empty
  // value needs different handling to reach the server.
  request.headers.push_back({"x-goog-api-key", ""});
  ASSERT_TRUE(client->send(request));

  auto seen = server.requests().at(0);
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.target, "/p?x=1");
  EXPECT_EQ(seen.body, R"({"a":1})");
  EXPECT_EQ(seen.header("Content-Type"), "application/json");
  EXPECT_EQ(seen.header("Authorization"), "Bearer k");
  EXPECT_EQ(seen.header("x-goog-api-key"), "");  // sent, with no value
  // The request listed no Expect header, so none may be added on the way.
  EXPECT_FALSE(seen.header("Expect"));
}

TEST(HttpClient, TwoCallsToOneHostShareOneConnection) {
  LoopbackServer server;
  auto client = make_client();
  ASSERT_TRUE(client->send(get(server.base() + "/1")));
  ASSERT_TRUE(client->send(post(server.base() + "/2", "{}")));
  // The server counts at accept and keeps connections open after an answer, so 1 means the POST
  // travelled on the connection the GET had left idle.
  EXPECT_EQ(server.connections(), 1);
  EXPECT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(client->idle_count("http://127.0.0.1:" + std::to_string(server.port())), 1u);
}

TEST(HttpClient, KeepsAtMostFourIdleConnectionsPerHost) {
  LoopbackServer server;
  ScriptedAnswer slow = ScriptedAnswer::json(200, "{}");
  // The delay makes the six calls overlap. Without it an early call could finish and hand its
  // connection to a later one, and fewer than six would be opened.
  slow.delay = std::chrono::milliseconds(300);
  server.set_default(slow);
  auto client = make_client();

  std::vector<std::thread> calls;
  for (int i = 0; i < 6; ++i) calls.emplace_back([&] { EXPECT_TRUE(client->send(get(server.base()))); });
  for (auto& t : calls) t.join();
  EXPECT_EQ(server.connections(), 6);
  // Six connections come back but four stay in the pool; the other two are given up.
  EXPECT_EQ(client->idle_count("http://127.0.0.1:" + std::to_string(server.port())), 4u);

  server.set_default(ScriptedAnswer::json(200, "{}"));
  // Sent one after another, these calls can all be met from the pool, so the count stays at the
  // six opened before.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(client->send(get(server.base())));
  EXPECT_EQ(server.connections(), 6);  // served by the pooled ones
}

TEST(HttpClient, TransportFailuresAreToldApart) {
  LoopbackServer server;
  server.answer(ScriptedAnswer::silence());
  server.answer(ScriptedAnswer::close());
  auto client = make_client();

  // The server reads this request and stays silent, so the one-second limit is what ends the call.
  auto silent = client->send(get(server.base(), 1));
  ASSERT_FALSE(silent);
  EXPECT_TRUE(transport(silent).timed_out);

  // Here the server hangs up after reading the request, well inside the five seconds, so the
  // failure must not pass for a timeout.
  auto closed = client->send(get(server.base()));
  ASSERT_FALSE(closed);
  EXPECT_FALSE(transport(closed).timed_out);
  EXPECT_FALSE(transport(closed).text.empty());

  int free_port;
  {
    // Binding a server and destroying it gives a port number that was free a moment ago and now
    // has no listener, so connecting to it is refused.
    LoopbackServer gone;
    free_port = gone.port();
  }
  auto refused = client->send(get("http://127.0.0.1:" + std::to_string(free_port)));
  ASSERT_FALSE(refused);
  EXPECT_FALSE(transport(refused).timed_out);
  EXPECT_NE(transport(refused).text.find(std::to_string(free_port)), std::string::npos) << transport(refused).text;
}

TEST(HttpClient, ZeroTimeoutExpiresAtOnce) {
  LoopbackServer server;
  auto client = make_client();
  // Zero is a deadline already reached, whereas libcurl's own timeout option reads zero as no
  // limit. The client must therefore give up before it connects.
  auto r = client->send(get(server.base(), 0));
  ASSERT_FALSE(r);
  EXPECT_TRUE(transport(r).timed_out);
  EXPECT_EQ(server.connections(), 0);
}

TEST(HttpClient, HeadersWithControlCharactersAreNotSent) {
  LoopbackServer server;
  auto client = make_client();
  // The explicit length 3 keeps the NUL and the x after it; built from the bare literal, the
  // string would end at "k". The CR LF case would otherwise start a header line of its own.
  for (const std::string& value : {std::string("k\r\nX-Injected: 1"), std::string("k\0x", 3), std::string("k\n")}) {
    HttpRequest request = get(server.base());
    request.headers.push_back({"Authorization", value});
    auto r = client->send(request);
    ASSERT_FALSE(r);
    // Each value begins with k, so the failure text may not contain that letter anywhere.
    EXPECT_EQ(transport(r).text.find('k'), std::string::npos) << "the value stays out of the text";
  }
  EXPECT_EQ(server.connections(), 0);
}

TEST(HttpClient, RedirectsAreFollowedWithinTheOrigin) {
  LoopbackServer server;
  // A 307 repeats the method and body, while a 302 turns the POST into a GET without a body. The
  // first Location is a bare path and the second a full address; both stay on the same scheme,
  // host and port, so Authorization is still sent at the end.
  server.answer(ScriptedAnswer::redirect(307, "/kept"));
  server.answer(ScriptedAnswer::redirect(302, server.base() + "/became-get"));
  server.answer(ScriptedAnswer::json(200, R"({"done":1})"));
  auto client = make_client();

  auto r = client->send(post(server.base() + "/start", "payload"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->body, R"({"done":1})");
  auto seen = server.requests();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1].method, "POST");
  EXPECT_EQ(seen[1].target, "/kept");
  EXPECT_EQ(seen[1].body, "payload");
  EXPECT_EQ(seen[2].method, "GET");
  EXPECT_EQ(seen[2].target, "/became-get");
  EXPECT_EQ(seen[2].body, "");
  EXPECT_EQ(seen[2].header("Authorization"), "Bearer k");
}

TEST(HttpClient, RedirectsToAnotherOriginAreRefused) {
  LoopbackServer server;
  LoopbackServer elsewhere;
  auto client = make_client();
  const std::vector<std::string> targets = {
      elsewhere.base() + "/steal",                                  // another port
      "http://localhost:" + std::to_string(server.port()) + "/x",   // another host name
      "https://127.0.0.1:" + std::to_string(server.port()) + "/x",  // another scheme
  };
  for (const std::string& target : targets) {
    // A 308 keeps method and body, so following it would hand both the body and the Authorization
    // header to the other origin.
    server.answer(ScriptedAnswer::redirect(308, target));
    auto r = client->send(post(server.base(), "secret body"));
    ASSERT_FALSE(r) << target;
    EXPECT_FALSE(transport(r).timed_out);
  }
  EXPECT_EQ(elsewhere.connections(), 0);
  // One request per target: each redirect was received and none led to a second request, not even
  // for the targets that name this server's own port.
  EXPECT_EQ(server.requests().size(), targets.size());
}

TEST(HttpClient, AnswersPastTheLimitAreNotRead) {
  LoopbackServer server;
  auto client = make_client();
  HttpRequest request = get(server.base() + "/big");
  request.max_body_bytes = 1000;

  // A body of exactly max_body_bytes still passes; the limit is inclusive.
  server.answer(ScriptedAnswer::text(200, std::string(1000, 'a')));
  EXPECT_EQ(client->send(request)->body.size(), 1000u);

  server.answer(ScriptedAnswer::text(200, std::string(300'000, 'a')));
  auto too_big = client->send(request);
  ASSERT_FALSE(too_big);
  EXPECT_EQ(transport(too_big).text, "127.0.0.1:" + std::to_string(server.port()) + " respondió más de 1000 bytes");

  // A failing status is still reported as such when its body is too long: the body is cut to the
  // first 1000 bytes instead of becoming a transport failure.
  server.answer(ScriptedAnswer::text(500, std::string(300'000, 'e')));
  auto failed = client->send(request);
  ASSERT_FALSE(failed);
  EXPECT_EQ(std::get<StatusFailure>(failed.error()).status, 500);
  EXPECT_EQ(std::get<StatusFailure>(failed.error()).body, std::string(1000, 'e'));
}

// Sets proxy variables for one test and puts the old values back.
class ProxyEnvironment {
 public:
  explicit ProxyEnvironment(const std::string& proxy) {
    for (const char* name : kNames) {
      const char* old = std::getenv(name);
      // An unset variable is saved as nullopt, apart from one set to an empty value, so that the
      // destructor can tell whether to unset it or write it back.
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      ::unsetenv(name);
    }
    ::setenv("http_proxy", proxy.c_str(), 1);
    ::setenv("https_proxy", proxy.c_str(), 1);
    ::setenv("all_proxy", proxy.c_str(), 1);
  }
  ~ProxyEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }

 private:
  // Both letter cases are cleared, and no_proxy too, since a value from the surrounding
  // environment could otherwise decide which requests use the proxy.
  static constexpr const char* kNames[] = {"http_proxy", "https_proxy", "all_proxy", "ALL_PROXY",
                                           "HTTPS_PROXY", "no_proxy",    "NO_PROXY"};
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(HttpClient, ProxiesNeverSeeARequestInClear) {
  LoopbackServer service;
  LoopbackServer proxy;
  // The proxy turns down whatever reaches it, so a request sent to it by mistake would fail and
  // also appear in its records.
  proxy.set_default(ScriptedAnswer::text(403, "no"));
  ProxyEnvironment environment(proxy.base());
  auto client = make_client();
  // Every request carries the key, so finding it in the proxy's raw bytes would mean that a
  // request went there unencrypted.
  auto keyed = [](std::string url) {
    HttpRequest request = get(std::move(url));
    request.headers.push_back({"Authorization", "Bearer sk-secret"});
    return request;
  };

  // A service on this machine is reached directly, under each of its names.
  const std::string port = std::to_string(service.port());
  for (const std::string host : {"127.0.0.1", "localhost"}) {
    auto answer = client->send(keyed("http://" + host + ":" + port + "/v1/models"));
    EXPECT_TRUE(answer) << host;
  }
  EXPECT_EQ(service.requests().size(), 2u);
  // Plain http elsewhere goes direct too (and here finds no such host).
  EXPECT_FALSE(client->send(keyed("http://brisel-proxy-test.invalid/v1/models")));
  // https elsewhere goes through the proxy, tunnelled: it sees where, never what.
  EXPECT_FALSE(client->send(keyed("https://brisel-proxy-test.invalid/v1/models")));

  auto seen = proxy.requests();
  // Of the four calls only the https one reached the proxy, and the refused CONNECT ended it
  // before any of the inner request was sent.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "CONNECT");
  EXPECT_EQ(seen[0].target, "brisel-proxy-test.invalid:443");
  EXPECT_EQ(seen[0].raw.find("sk-secret"), std::string::npos);
}

}  // namespace
}  // namespace brisel::net
