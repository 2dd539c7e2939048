#include "oauth/listener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "ai/text.h"

namespace brisel::oauth {

namespace {

std::string system_error(std::string_view what) { return std::string(what) + ": " + std::strerror(errno); }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string form_decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() &&
               hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
      out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return ai::valid_utf8(out);
}

// The request target: the second white-space-separated token, or "/".
std::string_view request_target(std::string_view request) {
  auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  std::size_t i = 0;
  for (int token = 0; token < 2; ++token) {
    while (i < request.size() && is_space(request[i])) ++i;
    std::size_t start = i;
    while (i < request.size() && !is_space(request[i])) ++i;
    if (start == i) return "/";
    if (token == 1) return request.substr(start, i - start);
  }
  return "/";
}

constexpr std::string_view kPageHead =
    "<!DOCTYPE html><html lang=\"es\"><head><meta charset=\"utf-8\"><title>Brisel</title><style>"
    "html,body{margin:0;height:100%}"
    "body{background:#0f0d18;color:#fff;font:16px system-ui,-apple-system,'Segoe UI',Cantarell,sans-serif;"
    "display:flex;align-items:center;justify-content:center}"
    ".card{text-align:center;padding:40px;border-radius:24px;background:rgba(255,255,255,.06);max-width:420px}"
    "p{color:rgba(255,255,255,.7)}b{color:#B590FF}";

constexpr std::string_view kSuccessPage =
    ".card{border:1px solid rgba(255,255,255,.12)}h1{font-size:24px;margin:0 0 8px}p{margin:0;line-height:1.5}"
    "</style></head><body><div class=\"card\"><h1>Listo</h1>"
    "<p>Ya iniciaste sesión. Podés cerrar esta pestaña y volver a <b>Brisel</b>.</p></div></body></html>";

constexpr std::string_view kFailurePage =
    "</style></head><body><div class=\"card\"><h1>No se pudo iniciar sesión</h1>"
    "<p>Volvé a Brisel y probá de nuevo.</p></div></body></html>";

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the browser left: nothing to do about it
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// One connection waiting for its request, with its own deadline.
struct Waiting {
  int fd;
  std::chrono::steady_clock::time_point deadline;
};

// At most this many connections wait at once. One more is let in by serving
// those whose request has arrived, or else by dropping the oldest idle one: a
// flood of idle local connections never pushes out the browser's redirect.
constexpr std::size_t kMaxWaiting = 32;

// Whether the client has sent something, or hung up, on a waiting connection.
bool has_arrived(int fd) {
  char byte;
  ssize_t n;
  do {
    n = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  } while (n < 0 && errno == EINTR);
  return n >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
}

// Reads what has arrived, at most 8,192 bytes; a failure reads nothing.
std::string read_once(int fd) {
  std::array<char, 8192> buffer{};
  ssize_t n;
  do {
    n = ::recv(fd, buffer.data(), buffer.size(), 0);
  } while (n < 0 && errno == EINTR);
  return n > 0 ? std::string(buffer.data(), static_cast<std::size_t>(n)) : std::string();
}

OrderedJson text_or_null(const std::optional<std::string>& value) {
  return value ? OrderedJson(*value) : OrderedJson(nullptr);
}

// Answers one request; true when it was this sign-in's redirect and the wait is over.
bool answer(int fd, std::string_view raw, std::string_view expected_state,
            const std::function<void(const OrderedJson&)>& emit) {
  std::string request = ai::valid_utf8(raw);
  std::string_view target = request_target(request);
  auto code = query_param(target, "code");
  auto state = query_param(target, "state");
  auto error = query_param(target, "error");
  // Any other local program can reach this port: only the redirect that carries
  // this sign-in's own state may end the wait.
  if ((!code && !error) || state != expected_state) {
    write_all(fd, kNotFound);
    ::close(fd);
    return false;
  }
  write_all(fd, page_answer(error.has_value()));
  emit(OrderedJson{{"code", text_or_null(code)}, {"state", text_or_null(state)}, {"error", text_or_null(error)}});
  ::close(fd);
  return true;
}

// Serves, oldest first, the waiting connections whose request has arrived;
// true when one was this sign-in's redirect.
bool serve_arrived(std::vector<Waiting>& waiting, std::string_view expected_state,
                   const std::function<void(const OrderedJson&)>& emit) {
  for (auto it = waiting.begin(); it != waiting.end();) {
    if (!has_arrived(it->fd)) {
      ++it;
      continue;
    }
    const int fd = it->fd;
    it = waiting.erase(it);
    if (answer(fd, read_once(fd), expected_state, emit)) return true;
  }
  return false;
}

// Lets one more connection wait: serves those whose request has arrived and,
// when none had, drops the oldest (idle) one. True when a served one was this
// sign-in's redirect.
bool make_room(std::vector<Waiting>& waiting, std::string_view expected_state,
               const std::function<void(const OrderedJson&)>& emit) {
  if (serve_arrived(waiting, expected_state, emit)) return true;
  if (waiting.size() >= kMaxWaiting) {
    ::close(waiting.front().fd);
    waiting.erase(waiting.begin());
  }
  return false;
}

int milliseconds_until(std::chrono::steady_clock::time_point when, std::chrono::steady_clock::time_point now) {
  auto left = std::chrono::ceil<std::chrono::milliseconds>(when - now).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

}  // namespace

Result<Listener> bind_oauth_loopback() {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::unexpected(system_error("socket"));
  auto fail = [fd](std::string_view what) {
    std::string text = system_error(what);
    ::close(fd);
    return std::unexpected(std::move(text));
  };
  int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return fail("bind");
  if (::listen(fd, 128) != 0) return fail("listen");
  socklen_t length = sizeof address;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return fail("getsockname");
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) return fail("fcntl");
  return Listener{fd, ntohs(address.sin_port)};
}

std::optional<std::string> query_param(std::string_view target, std::string_view name) {
  std::size_t question = target.find('?');
  if (question == std::string_view::npos) return std::nullopt;
  std::string_view query = target.substr(question + 1);
  query = query.substr(0, query.find('#'));
  while (!query.empty()) {
    std::size_t amp = query.find('&');
    std::string_view piece = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (piece.empty()) continue;
    std::size_t eq = piece.find('=');
    std::string_view key = piece.substr(0, eq);
    std::string_view value = eq == std::string_view::npos ? std::string_view() : piece.substr(eq + 1);
    if (form_decode(key) == name) return form_decode(value);
  }
  return std::nullopt;
}

std::string page_answer(bool failed) {
  std::string page(kPageHead);
  page += failed ? kFailurePage : kSuccessPage;
  return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
         std::to_string(page.size()) + "\r\nConnection: close\r\n\r\n" + page;
}

void run_oauth_listener(Listener listener, std::string expected_state,
                        const std::function<void(const OrderedJson&)>& emit, std::chrono::milliseconds lifetime,
                        std::chrono::milliseconds read_timeout) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + lifetime;
  std::vector<Waiting> waiting;
  bool done = false;
  // Every socket is non-blocking and waited on together, so an idle client
  // holds up nobody: it only gets the not-found answer at its own deadline.
  while (!done) {
    auto now = Clock::now();
    if (now >= deadline) break;
    auto next = deadline;
    for (auto it = waiting.begin(); it != waiting.end();) {
      if (it->deadline <= now) {
        answer(it->fd, "", expected_state, emit);
        it = waiting.erase(it);
      } else {
        next = std::min(next, it->deadline);
        ++it;
      }
    }
    std::vector<pollfd> fds{{listener.fd, POLLIN, 0}};
    for (const Waiting& w : waiting) fds.push_back({w.fd, POLLIN, 0});
    int ready = ::poll(fds.data(), fds.size(), milliseconds_until(next, now));
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;

    // Requests first: the connections they come on are older than any new one.
    if (serve_arrived(waiting, expected_state, emit)) break;
    if (!(fds[0].revents & POLLIN)) continue;
    for (;;) {
      int conn = ::accept4(listener.fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (conn < 0) {
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) done = true;
        break;
      }
      if (waiting.size() >= kMaxWaiting && make_room(waiting, expected_state, emit)) {
        ::close(conn);
        done = true;
        break;
      }
      waiting.push_back({conn, Clock::now() + read_timeout});
    }
  }
  for (const Waiting& w : waiting) ::close(w.fd);
  ::close(listener.fd);
}

}  // namespace brisel::oauth
