#pragma once
// The loopback listener that catches the browser's redirect at the end of a
// Google sign-in.
#include <chrono>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ipc/json.h"
#include "ipc/result.h"

namespace brisel::oauth {

// Exactly what a stray request gets: 64 bytes, no body.
inline constexpr std::string_view kNotFound =
    "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

struct Listener {
  int fd = -1;
  unsigned short port = 0;
};

// A non-blocking TCP socket on 127.0.0.1 at a port the system picks; fails with the system's text.
Result<Listener> bind_oauth_loopback();

// The first value of the query parameter `name` of `target` (a request target
// such as "/?code=x&state=y"), form-decoded; nothing when absent.
std::optional<std::string> query_param(std::string_view target, std::string_view name);

// The whole answer for the browser: the success or the failure page.
std::string page_answer(bool failed);

// The thread body: answers requests until one carries "code" or "error"
// together with `expected_state`, then calls `emit` with the OAuthCallback
// {code, state, error} and closes the listener; every other request gets the
// not-found answer. Connections are served side by side, each given
// `read_timeout` to send its request. Ends silently at `lifetime`'s end or on
// an accept failure.
void run_oauth_listener(Listener listener, std::string expected_state,
                        const std::function<void(const OrderedJson&)>& emit,
                        std::chrono::milliseconds lifetime = std::chrono::seconds(300),
                        std::chrono::milliseconds read_timeout = std::chrono::seconds(5));

}  // namespace brisel::oauth
