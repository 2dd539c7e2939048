/*
 * Serves scripted answers over loopback sockets with one accepting thread and one worker thread
 * per connection. A worker reads a request into its buffer, records it, takes the next answer from
 * the shared script and writes it, then goes round again on the same connection. The script, the
 * default answer, the records and the worker list are guarded by mutex_, while the stop flag and
 * connection count are atomic. Waits are cut into short slices that look at the stop flag, so the
 * destructor can join every thread even while clients stay connected.
 */
#include "net/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace brisel::testing {

namespace {

// tolower is undefined for negative values other than EOF, hence the cast through unsigned char.
std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool send_all(int fd, std::string_view data) {
  while (!data.empty()) {
    // send may take only part of the data, so the loop goes on with the rest. MSG_NOSIGNAL makes a
    // departed client an error here instead of a SIGPIPE that would end the test program.
    ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Parses the head of a request; gives the body length it announces.
std::size_t parse_head(std::string_view head, RecordedRequest& out) {
  std::size_t line_end = head.find("\r\n");
  std::string_view request_line = head.substr(0, line_end);
  std::size_t sp1 = request_line.find(' ');
  std::size_t sp2 = request_line.find(' ', sp1 + 1);
  out.method = std::string(request_line.substr(0, sp1));
  // For "POST /p?x=1 HTTP/1.1" the spaces are at 4 and 11, so the target is the 6 characters from
  // 5: "/p?x=1".
  out.target = std::string(request_line.substr(sp1 + 1, sp2 - sp1 - 1));
  std::size_t length = 0;
  std::size_t pos = line_end + 2;
  while (pos < head.size()) {
    std::size_t end = head.find("\r\n", pos);
    // The caller cuts the head before the blank line, so the last header has no CR LF of its own.
    if (end == std::string_view::npos) end = head.size();
    std::string_view line = head.substr(pos, end - pos);
    pos = end + 2;
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string name(line.substr(0, colon));
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    out.headers.emplace_back(name, std::string(value));
    if (lower_ascii(name) == "content-length") length = std::stoul(std::string(value));
  }
  return length;
}

}  // namespace

// Gives the first match; a header sent with no value yields an empty string, not nullopt.
std::optional<std::string> RecordedRequest::header(std::string_view name) const {
  for (const auto& [n, v] : headers)
    if (lower_ascii(n) == lower_ascii(name)) return v;
  return std::nullopt;
}

std::vector<std::string> RecordedRequest::header_names() const {
  std::vector<std::string> names;
  for (const auto& h : headers) names.push_back(lower_ascii(h.first));
  return names;
}

LoopbackServer::LoopbackServer() {
  listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int yes = 1;
  ::setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname reads back below.
  addr.sin_port = 0;
  if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_fd_, 16) != 0)
    throw std::runtime_error("loopback server: cannot listen");
  socklen_t len = sizeof addr;
  ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // Started last, since the new thread uses the listening socket at once.
  acceptor_ = std::thread([this] { accept_loop(); });
}

LoopbackServer::~LoopbackServer() {
  stopping_ = true;
  // With the acceptor gone no worker can be added, so the list taken below is complete.
  acceptor_.join();
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(mutex_);
    // The workers are joined outside the lock, because one of them may still need mutex_ to record
    // a request or fetch its answer.
    workers = std::move(workers_);
  }
  for (std::thread& t : workers) t.join();
  ::close(listen_fd_);
}

std::string LoopbackServer::base() const { return "http://127.0.0.1:" + std::to_string(port_); }

void LoopbackServer::answer(ScriptedAnswer next) {
  std::lock_guard lock(mutex_);
  script_.push_back(std::move(next));
}

void LoopbackServer::set_default(ScriptedAnswer answer) {
  std::lock_guard lock(mutex_);
  default_ = std::move(answer);
}

std::vector<RecordedRequest> LoopbackServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

ScriptedAnswer LoopbackServer::next_answer() {
  std::lock_guard lock(mutex_);
  if (script_.empty()) return default_;
  ScriptedAnswer next = std::move(script_.front());
  script_.pop_front();
  return next;
}

bool LoopbackServer::wait_readable(int fd) {
  while (!stopping_) {
    pollfd p{fd, POLLIN, 0};
    // Wakes at least every 20 ms to look at stopping_. A peer that hung up also counts as
    // readable, and recv then returns 0.
    int n = ::poll(&p, 1, 20);
    if (n > 0) return true;
    if (n < 0) return false;
  }
  return false;
}

bool LoopbackServer::pause(std::chrono::milliseconds delay) {
  auto until = std::chrono::steady_clock::now() + delay;
  while (std::chrono::steady_clock::now() < until) {
    if (stopping_) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return !stopping_;
}

void LoopbackServer::accept_loop() {
  while (wait_readable(listen_fd_)) {
    int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ++connections_;
    // Held while the thread is added; a worker that starts at once just waits for the lock when it
    // first needs it.
    std::lock_guard lock(mutex_);
    workers_.emplace_back([this, fd] { serve(fd); });
  }
}

void LoopbackServer::serve(int fd) {
  std::string buffer;
  char chunk[16384];
  for (;;) {
    // One request: the head, then as many body bytes as it announces.
    std::size_t head_end;
    // The buffer may already hold the next request from an earlier read, in which case nothing is
    // received here.
    while ((head_end = buffer.find("\r\n\r\n")) == std::string::npos) {
      if (!wait_readable(fd)) return (void)::close(fd);
      ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
      if (n <= 0) return (void)::close(fd);
      buffer.append(chunk, static_cast<std::size_t>(n));
    }
    RecordedRequest request;
    std::size_t length = parse_head(std::string_view(buffer).substr(0, head_end), request);
    // The 4 is the blank line's CR LF CR LF: a 50-byte head announcing 7 body bytes makes 61 in
    // total.
    std::size_t total = head_end + 4 + length;
    while (buffer.size() < total) {
      if (!wait_readable(fd)) return (void)::close(fd);
      ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
      if (n <= 0) return (void)::close(fd);
      buffer.append(chunk, static_cast<std::size_t>(n));
    }
    request.raw = buffer.substr(0, total);
    request.body = buffer.substr(head_end + 4, length);
    // Bytes past this request belong to the next one and stay in the buffer.
    buffer.erase(0, total);
    {
      std::lock_guard lock(mutex_);
      // Recorded before the answer goes out, so a test that has its answer will find the request
      // in requests().
      requests_.push_back(request);
    }

    // One script serves all connections, so with parallel clients the answers go out in the order
    // the workers ask.
    ScriptedAnswer answer = next_answer();
    if (answer.kind == ScriptedAnswer::Kind::Close) return (void)::close(fd);
    if (answer.kind == ScriptedAnswer::Kind::Silence) {
      // Holds the connection until the client leaves or the server stops.
      while (wait_readable(fd) && ::recv(fd, chunk, sizeof chunk, 0) > 0) {
      }
      return (void)::close(fd);
    }
    if (!pause(answer.delay)) return (void)::close(fd);
    std::string out = "HTTP/1.1 " + std::to_string(answer.status) + " Scripted\r\n";
    for (const auto& [name, value] : answer.headers) out += name + ": " + value + "\r\n";
    if (answer.kind == ScriptedAnswer::Kind::Unsized) {
      (void)send_all(fd, out + "\r\n" + answer.body);
      // With no length announced, closing is what tells the client that the body is complete.
      return (void)::close(fd);
    }
    // The exact length lets the client find the end of the body while the connection stays open
    // for another request.
    out += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n\r\n" + answer.body;
    if (!send_all(fd, out)) return (void)::close(fd);
  }
}

}  // namespace brisel::testing
