#pragma once
// An HTTP client built by its first user and shared from then on.
#include <expected>
#include <memory>
#include <mutex>
#include <string>

#include "ipc/result.h"
#include "net/http_client.h"

namespace brisel::net {

class SharedHttpClient {
 public:
  explicit SharedHttpClient(HttpClientSettings settings) : settings_(std::move(settings)) {}

  // The client, built now if need be. A failed build is not kept: the next call tries again.
  Result<HttpClient*> get() {
    std::lock_guard lock(mutex_);
    if (!client_) {
      auto built = HttpClient::create(settings_);
      if (!built) return std::unexpected(built.error());
      client_ = std::move(*built);
    }
    return client_.get();
  }

 private:
  std::mutex mutex_;
  HttpClientSettings settings_;
  std::unique_ptr<HttpClient> client_;
};

}  // namespace brisel::net
