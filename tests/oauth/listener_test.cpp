/*
 * Drives the OAuth listener over real TCP sockets on 127.0.0.1. Running binds a port, runs the
 * listener on a thread of its own with the state "s1", and hands its event to a future. The tests
 * send raw HTTP text, read the raw answers and then look at that future. Requests without the
 * right state get the 404 and leave the listener waiting, while the matching redirect ends it and
 * lets the thread be joined.
 */
#include "oauth/listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace brisel::oauth {
namespace {

using namespace std::chrono_literals;

// Gives a connected socket for the caller to close, or -1 when the port refuses. The kernel
// completes connections to a listening port by itself, so this can succeed before the listener has
// accepted anything.
int connect_to(unsigned short port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Sends `request` as it stands and answers the connection, to read the answer from.
int send_request(unsigned short port, std::string_view request) {
  int fd = connect_to(port);
  if (fd < 0) return -1;
  // A listener that never answers makes recv fail after 10 seconds, so the test fails instead of
  // hanging.
  timeval wait{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  return fd;
}

// Reads the whole answer on `fd` and closes it.
std::string answer_on(int fd) {
  std::string answer;
  char buffer[4096];
  // recv gives 0 when the listener closes the connection and -1 on a time-out; both end the loop
  // with what has arrived so far.
  ssize_t n;
  while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) answer.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  return answer;
}

// The fixed text tells a refused port apart from a connection that was closed without an answer.
std::string exchange(unsigned short port, std::string_view request) {
  int fd = send_request(port, request);
  return fd < 0 ? "(no connection)" : answer_on(fd);
}

// The thread works on this object's members, so the destructor joins it before they go. A test
// that does not end the listener waits there for the rest of its lifetime. `event` has to stay
// above `seen`, which is made from it.
struct Running {
  Listener listener;
  std::promise<OrderedJson> event;
  std::future<OrderedJson> seen = event.get_future();
  std::thread thread;

  // `before` runs once the port is open and before the listener looks at it.
  explicit Running(std::chrono::milliseconds lifetime = 60s, std::chrono::milliseconds read_timeout = 5s,
                   const std::function<void(unsigned short port)>& before = {}) {
    auto bound = bind_oauth_loopback();
    EXPECT_TRUE(bound) << (bound ? "" : bound.error());
    listener = *bound;
    // The port already takes connections here, so whatever `before` opens queues up in the kernel
    // and is waiting when the thread starts.
    if (before) before(listener.port);
    thread = std::thread([this, lifetime, read_timeout] {
      // A promise can be set only once: a second event would throw on the listener's thread.
      run_oauth_listener(listener, "s1", [this](const OrderedJson& j) { event.set_value(j); }, lifetime, read_timeout);
    });
  }
  ~Running() {
    if (thread.joinable()) thread.join();
  }
};

TEST(OauthListener, StrayRequestsGetThe404AndTheFirstCodeEndsTheWait) {
  Running run;
  ASSERT_NE(run.listener.port, 0);
  EXPECT_EQ(kNotFound.size(), 64u);
  EXPECT_EQ(exchange(run.listener.port, "GET /favicon.ico HTTP/1.1\r\nHost: x\r\n\r\n"), kNotFound);
  EXPECT_EQ(exchange(run.listener.port, "garbage"), kNotFound);
  // Only the first bytes arrive: handled with what came, after the read time-out.
  EXPECT_EQ(exchange(run.listener.port, "GET /?state=only HTTP/1.1\r\n\r\n"), kNotFound);

  // %2F decodes to a slash and + to a space, so 4%2Fx+y is reported as "4/x y". The first of the
  // two codes counts, and `scope` is left out of the event.
  std::string page = exchange(run.listener.port,
                              "GET /cb?code=4%2Fx+y&state=s1&code=second&scope=%3Cscript%3E HTTP/1.1\r\n\r\n");
  // The join shows that the code ended the listener, long before its 60-second lifetime.
  run.thread.join();
  EXPECT_EQ(run.seen.get().dump(), R"({"code":"4/x y","state":"s1","error":null})");
  EXPECT_TRUE(page.starts_with("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n")) << page;
  EXPECT_NE(page.find("Ya iniciaste sesión"), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);  // query values are never echoed
  EXPECT_EQ(page.find("4/x"), std::string::npos);
  // The 4 skips the blank line that ends the headers. Content-Length counts bytes, so an accented
  // letter in UTF-8 adds two.
  std::size_t body = page.find("\r\n\r\n") + 4;
  EXPECT_NE(page.find("Content-Length: " + std::to_string(page.size() - body) + "\r\n"), std::string::npos);

  // The port is closed once the listener has returned, so a later redirect cannot even connect.
  EXPECT_EQ(exchange(run.listener.port, "GET /?code=late HTTP/1.1\r\n\r\n"), "(no connection)");
}

TEST(OauthListener, AnErrorShowsTheFailurePageAndSendsBothValues) {
  Running run;
  // With both values present the error decides which page is shown, though the event still carries
  // the code.
  std::string page = exchange(run.listener.port, "GET /?error=access_denied&code=c&state=s1 HTTP/1.1\r\n\r\n");
  run.thread.join();
  EXPECT_EQ(run.seen.get().dump(), R"({"code":"c","state":"s1","error":"access_denied"})");
  EXPECT_NE(page.find("No se pudo iniciar sesión"), std::string::npos);
  EXPECT_EQ(page.find("access_denied"), std::string::npos);
}

// Another local program can neither end the sign-in with its own redirect nor
// stall it by holding connections open.
TEST(OauthListener, OnlyThisSignInsStateEndsTheWaitAndIdleClientsDelayNobody) {
  // The read time-out of 30 seconds is far above the 2 seconds allowed below, so the test cannot
  // pass by waiting for the idle clients to time out.
  Running run(60s, 30s);
  for (const char* request : {"GET /?code=forged&state=other HTTP/1.1\r\n\r\n", "GET /?code=forged HTTP/1.1\r\n\r\n",
                              "GET /?error=access_denied HTTP/1.1\r\n\r\n"})
    EXPECT_EQ(exchange(run.listener.port, request), kNotFound) << request;
  // A zero wait only looks: three wrong redirects have been answered and no event has been sent.
  EXPECT_EQ(run.seen.wait_for(0s), std::future_status::timeout);

  std::vector<int> idle;
  for (int i = 0; i < 6; ++i) idle.push_back(connect_to(run.listener.port));
  std::this_thread::sleep_for(50ms);  // the listener has taken them all in
  const auto start = std::chrono::steady_clock::now();
  std::string page = exchange(run.listener.port, "GET /?code=real&state=s1 HTTP/1.1\r\n\r\n");
  ASSERT_EQ(run.seen.wait_for(2s), std::future_status::ready);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  EXPECT_EQ(run.seen.get().dump(), R"({"code":"real","state":"s1","error":null})");
  EXPECT_NE(page.find("Ya iniciaste sesión"), std::string::npos);
  run.thread.join();
  for (int fd : idle) ::close(fd);
}

// Idle local connections queued around the browser's redirect, more than the
// listener keeps waiting at once: it never drops a connection whose request
// has arrived, so the code is heard and a stray request still gets its 404.
TEST(OauthListener, AFloodOfIdleConnectionsNeverPushesOutTheRedirect) {
  struct Case {
    int idle_before;
    int idle_after;
  };
  // The three cases put the redirect ahead of 40 idle connections, behind 40, and between 10 and
  // 40.
  for (const Case c : {Case{0, 40}, Case{40, 0}, Case{10, 40}}) {
    SCOPED_TRACE(std::to_string(c.idle_before) + " idle before, " + std::to_string(c.idle_after) + " after");
    std::vector<int> idle;
    int stray = -1, browser = -1;
    // The callback runs inside the constructor, so the variables it fills are declared before
    // `run`.
    Running run(60s, 30s, [&](unsigned short port) {
      for (int i = 0; i < c.idle_before; ++i) idle.push_back(connect_to(port));
      stray = send_request(port, "GET /favicon.ico HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
      browser = send_request(port, "GET /?state=s1&code=4%2F0AbC&scope=email%20openid HTTP/1.1\r\n"
                                   "Host: 127.0.0.1\r\nAccept: text/html\r\n\r\n");
      for (int i = 0; i < c.idle_after; ++i) idle.push_back(connect_to(port));
    });
    // 10 seconds is below the 30-second read time-out, so idle connections expiring cannot be what
    // lets the redirect through.
    ASSERT_EQ(run.seen.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(run.seen.get().dump(), R"({"code":"4/0AbC","state":"s1","error":null})");
    EXPECT_NE(answer_on(browser).find("Ya iniciaste sesión"), std::string::npos);
    EXPECT_EQ(answer_on(stray), kNotFound);
    run.thread.join();
    for (int fd : idle) ::close(fd);
  }
}

TEST(OauthListener, ClosesAtItsDeadlineWithoutAnEvent) {
  Running run(300ms);
  // Nobody connects, so the join returns only because the 300 ms lifetime has run out. The promise
  // still lives in `run`, which is why the future reports a time-out and not a broken promise.
  run.thread.join();
  EXPECT_EQ(run.seen.wait_for(0s), std::future_status::timeout);
  EXPECT_EQ(connect_to(run.listener.port), -1);
}

TEST(OauthListener, QueryParameters) {
  struct Case {
    const char* target;
    const char* name;
    std::optional<std::string> expected;
  };
  // A name without a value gives an empty string, an absent one gives nullopt. Names are decoded
  // too, so co%64e is `code`; malformed escapes stay as written, a byte that is not UTF-8 becomes
  // U+FFFD, and the part after # is not searched.
  const Case cases[] = {
      {"/", "code", std::nullopt},
      {"/?code", "code", ""},
      {"/?&&code=a&code=b", "code", "a"},
      {"/?co%64e=x", "code", "x"},
      {"/?code=%zz%2", "code", "%zz%2"},
      {"/?code=%FF", "code", "\xEF\xBF\xBD"},
      {"/?state=1#code=2", "code", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(query_param(c.target, c.name), c.expected) << c.target;
}

}  // namespace
}  // namespace brisel::oauth
