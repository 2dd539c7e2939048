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

  // `command` is the plug-in command alone ("load"), `args` the page's argument object.
  Reply command(std::string_view command, const Json& args);

 private:
  struct Store {
    std::filesystem::path relative;
    Json data;
  };

  Reply load(const Json& args);
  Reply get(const Json& args);
  Reply set(const Json& args);
  Reply save(const Json& args);
  Store* find(const Json& args, std::string& error);

  std::mutex mutex_;
  std::filesystem::path folder_;
  Clock now_;
  std::map<std::filesystem::path, std::uint64_t> rids_;
  std::map<std::uint64_t, Store> stores_;
  std::uint64_t next_rid_ = 1;
};

}  // namespace brisel
