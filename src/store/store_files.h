#pragma once
// The key-value store files the page keeps in the application data folder.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "ipc/call.h"
#include "ipc/json.h"

namespace brisel {

// Serves load, get, set and save. Changes stay in memory until the page saves.
// Safe to call from any thread.
class StoreFiles {
 public:
  using Clock = std::function<std::time_t()>;

  // `now` names moved-aside files; tests pass a fixed time.
  explicit StoreFiles(std::filesystem::path folder, Clock now = [] { return std::time(nullptr); });

  // Opens the store file at `path` (relative to the folder): {rid, movedAside}.
  Reply load(const std::string& path);
  // {exists, value} of `key` in the loaded store `rid`.
  Reply get(std::uint64_t rid, const std::string& key);
  Reply set(std::uint64_t rid, const std::string& key, Json value);
  // Writes the store `rid` to its file.
  Reply save(std::uint64_t rid);

 private:
  struct Store {
    std::filesystem::path relative;
    Json data;
  };

  // The loaded store `rid`, or nothing when none is.
  Store* find(std::uint64_t rid);

  std::mutex mutex_;
  std::filesystem::path folder_;
  Clock now_;
  std::map<std::filesystem::path, std::uint64_t> rids_;
  std::map<std::uint64_t, Store> stores_;
  std::uint64_t next_rid_ = 1;
};

}  // namespace brisel
