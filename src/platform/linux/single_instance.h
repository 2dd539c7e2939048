#pragma once
// One running copy per user: the copy that holds the lock file in the user's
// runtime folder listens on a Unix socket beside it; later launches hand it
// their arguments and end.
#include <gio/gio.h>

#include <functional>
#include <string>
#include <vector>

namespace brisel {

class SingleInstance {
 public:
  using OnLaunch = std::function<void(const std::vector<std::string>& args, const std::string& cwd)>;

  explicit SingleInstance(std::string app_id);
  ~SingleInstance();

  // True when this process is now the running instance; false when the
  // arguments went to the one already running.
  bool claim(const std::vector<std::string>& args, OnLaunch on_launch);
  void release();

  static std::string socket_path(const std::string& app_id);

 private:
  static gboolean on_incoming(GSocketService*, GSocketConnection* connection, GObject*, gpointer data);

  std::string app_id_;
  std::string path_;
  GSocketService* service_ = nullptr;
  int lock_fd_ = -1;
  OnLaunch on_launch_;
};

}  // namespace brisel
