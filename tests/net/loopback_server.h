#pragma once
// An HTTP/1.1 server on 127.0.0.1 for tests: records every request as it came,
// answers from a script (status, body, delay, silence, closed connection) and
// counts the connections it accepted. Connections are kept alive.
#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace brisel::testing {

struct RecordedRequest {
  std::string raw;  // head and body, byte for byte
  std::string method;
  std::string target;
  std::vector<std::pair<std::string, std::string>> headers;  // in order, as sent
  std::string body;

  // The value of the header (name compared without letter case), if sent.
  std::optional<std::string> header(std::string_view name) const;
  // The lower-cased names of the headers sent.
  std::vector<std::string> header_names() const;
};

struct ScriptedAnswer {
  enum class Kind { Respond, Unsized, Silence, Close };
  Kind kind = Kind::Respond;
  int status = 200;
  std::string body = "{}";
  std::vector<std::pair<std::string, std::string>> headers;
  std::chrono::milliseconds delay{0};

  static ScriptedAnswer json(int status, std::string body) {
    return {Kind::Respond, status, std::move(body), {{"Content-Type", "application/json"}}, {}};
  }
  static ScriptedAnswer text(int status, std::string body) {
    return {Kind::Respond, status, std::move(body), {{"Content-Type", "text/plain"}}, {}};
  }
  static ScriptedAnswer redirect(int status, std::string location) {
    return {Kind::Respond, status, "", {{"Location", std::move(location)}}, {}};
  }
  // Answers without a Content-Length: the body ends when the connection closes.
  static ScriptedAnswer unsized(int status, std::string body) {
    return {Kind::Unsized, status, std::move(body), {{"Connection", "close"}}, {}};
  }
  // Reads the request and never answers.
  static ScriptedAnswer silence() { return {Kind::Silence, 0, "", {}, {}}; }
  // Reads the request and closes the connection.
  static ScriptedAnswer close() { return {Kind::Close, 0, "", {}, {}}; }
};

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:PORT"
  std::string base() const;

  // Answers, in order, to the next requests; when none is queued the default serves.
  void answer(ScriptedAnswer next);
  void set_default(ScriptedAnswer answer);

  std::vector<RecordedRequest> requests() const;
  int connections() const { return connections_.load(); }

 private:
  void accept_loop();
  void serve(int fd);
  ScriptedAnswer next_answer();
  // Waits until `fd` is readable; false when the server stops or the peer left.
  bool wait_readable(int fd);
  bool pause(std::chrono::milliseconds delay);

  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  mutable std::mutex mutex_;
  std::deque<ScriptedAnswer> script_;
  ScriptedAnswer default_ = ScriptedAnswer::json(200, "{}");
  std::vector<RecordedRequest> requests_;
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};

}  // namespace brisel::testing
