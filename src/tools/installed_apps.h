#pragma once
// The installed applications: the XDG application entries, kept in memory, and
// the launch of one of them.
#include <expected>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ipc/json.h"
#include "ipc/result.h"

namespace brisel {

struct InstalledApp {
  std::string name;  // the entry's name in the user's language
  std::string id;    // the entry's full path

  bool operator==(const InstalledApp&) const = default;
};

// Written with its keys in the order name, id.
void to_json(OrderedJson& out, const InstalledApp& app);

// A fresh scan of applications/*.desktop under $XDG_DATA_HOME and each folder of
// $XDG_DATA_DIRS, in that order. Entries that are not applications, are hidden or
// are shadowed by an entry with the same file name earlier in the search are left out.
std::vector<InstalledApp> scan_apps();

// APP_LIST: the list of the last scan, absent until the first. Its mutex is
// held for the whole scan, so a second caller waits for that scan instead of
// scanning again.
class AppList {
 public:
  // A copy of the kept list, scanning first when `refresh` is set or nothing was scanned yet.
  std::vector<InstalledApp> cached_apps(bool refresh);
  // Whether `id` is on the kept list (scanned once when there is none yet).
  bool is_installed_app(const std::string& id);

 private:
  std::mutex mutex_;
  std::optional<std::vector<InstalledApp>> apps_;
};

// Launches an entry of `list` through GIO; an unlisted id is refused.
Result<void> open_app(AppList& list, const std::string& id);

}  // namespace brisel
