/*
 * Implements net::KeyStore over a map, checking `failure` before it touches an entry, so a failing
 * call leaves the stored secrets as they were.
 */
#pragma once
// A keychain in memory, for tests; can be made to fail.
#include <map>
#include <optional>
#include <string>

#include "ipc/result.h"
#include "net/key_store.h"

namespace brisel::testing {

class FakeKeyStore : public net::KeyStore {
 public:
  // std::less<> lets find take a string_view without building a string first.
  std::map<std::string, std::string, std::less<>> entries;
  std::optional<std::string> failure;  // when set, every call fails with it
  int writes = 0;
  int reads = 0;

  Result<std::optional<std::string>> read(std::string_view account) override {
    // Counted before the failure check, so failed reads count too; write does the same.
    ++reads;
    if (failure) return std::unexpected(*failure);
    auto it = entries.find(account);
    // A missing account is a success holding an empty optional, distinct from a failure.
    if (it == entries.end()) return std::optional<std::string>{};
    return std::optional<std::string>{it->second};
  }
  Result<void> write(std::string_view account, std::string_view secret) override {
    ++writes;
    if (failure) return std::unexpected(*failure);
    entries.insert_or_assign(std::string(account), std::string(secret));
    return {};
  }
  Result<void> remove(std::string_view account) override {
    if (failure) return std::unexpected(*failure);
    if (auto it = entries.find(account); it != entries.end()) entries.erase(it);
    return {};
  }
};

}  // namespace brisel::testing
