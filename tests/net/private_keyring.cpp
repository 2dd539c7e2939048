/*
 * Spawns a dbus-daemon in a temporary folder and, on request, a gnome-keyring-daemon joined to it,
 * then points this process's DBUS_SESSION_BUS_ADDRESS at that bus. The bus has to come first,
 * because the address it prints is what the keyring daemon and the ownership poll are given. The
 * environment is changed last, so a failed start leaves it as it was. Both children are left for
 * this code to reap, so the process IDs kept in the object must reach stop().
 */
#include "ipc/result.h"
#include "net/private_keyring.h"

#include <gio/gio.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

namespace brisel::testing {

namespace {

// A session bus that starts nothing on demand: only what the test starts is there.
constexpr const char* kBusConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=@DIR@</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// Frees `error`, so the caller's own pointer is dangling afterwards and must not be read again. A
// null error gives the fixed text.
std::string error_text(GError* error) {
  std::string text = error ? error->message : "unknown error";
  g_clear_error(&error);
  return text;
}

// Returns once the child has exited. A pid of 0 means not started or already stopped; passed on to
// kill, it would signal this process's whole group.
void stop(GPid& pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  // The spawn flags leave reaping to this call; without it the ended child would stay a zombie.
  int status = 0;
  ::waitpid(pid, &status, 0);
  g_spawn_close_pid(pid);
  pid = 0;
}

// Whether `name` has an owner on the bus at `address`, asked over a private connection.
bool has_owner(const std::string& address, const char* name) {
  GError* error = nullptr;
  GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
      address.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  if (!bus) {
    g_clear_error(&error);
    return false;
  }
  // A failed call, or one slower than 2000 ms, counts as "no owner", and the polling caller simply
  // asks again.
  GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                "org.freedesktop.DBus", "NameHasOwner", g_variant_new("(s)", name),
                                                G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &error);
  bool owned = false;
  if (reply) {
    // g_variant_get writes a whole gboolean, which is an int, so the address of a C++ bool would
    // not do here.
    gboolean b = FALSE;
    g_variant_get(reply, "(b)", &b);
    owned = b;
    g_variant_unref(reply);
  }
  g_clear_error(&error);
  g_dbus_connection_close_sync(bus, nullptr, nullptr);
  g_object_unref(bus);
  return owned;
}

}  // namespace

Result<std::unique_ptr<PrivateKeyring>> PrivateKeyring::start(bool with_keyring) {
  std::unique_ptr<PrivateKeyring> keyring(new PrivateKeyring);
  // An early return destroys `keyring`, and its destructor stops whatever had been started by
  // then.
  if (auto ok = keyring->start_bus(); !ok) return std::unexpected(ok.error());
  if (with_keyring)
    if (auto ok = keyring->start_keyring(); !ok) return std::unexpected(ok.error());
  keyring->bus_env_.emplace("DBUS_SESSION_BUS_ADDRESS", keyring->address_);
  return keyring;
}

// The old bus address comes back first, then the keyring stops before the bus it is connected to.
// `dir_` is removed after this body, when both daemons have ended.
PrivateKeyring::~PrivateKeyring() {
  bus_env_.reset();
  stop(keyring_pid_);
  stop(bus_pid_);
}

Result<void> PrivateKeyring::start_bus() {
  std::string config = kBusConfig;
  // 5 is the length of "@DIR@". With a folder /tmp/a the line becomes unix:dir=/tmp/a, and the
  // daemon makes its socket in there.
  config.replace(config.find("@DIR@"), 5, dir_.path.string());
  const std::string config_path = (dir_.path / "bus.conf").string();
  // The unnamed stream closes at the end of the statement, so the file is complete before the
  // daemon reads it.
  std::ofstream(config_path) << config;

  std::string config_arg = "--config-file=" + config_path;
  // --nofork keeps `bus_pid_` the daemon's own process, and --print-address=1 sends the address to
  // standard output, which is the pipe read below.
  std::vector<char*> argv = {const_cast<char*>("dbus-daemon"), config_arg.data(), const_cast<char*>("--nofork"),
                             const_cast<char*>("--print-address=1"), nullptr};
  int out_fd = -1;
  GError* error = nullptr;
  if (!g_spawn_async_with_pipes(
          nullptr, argv.data(), nullptr,
          static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_STDERR_TO_DEV_NULL),
          nullptr, nullptr, &bus_pid_, nullptr, &out_fd, nullptr, &error))
    return std::unexpected("cannot start dbus-daemon: " + error_text(error));
  // Blocks until the daemon has printed its line or closed the pipe by exiting; in the latter case
  // `line` can stay empty.
  std::string line;
  char c;
  while (::read(out_fd, &c, 1) == 1 && c != '\n') line += c;
  ::close(out_fd);
  if (line.empty()) return std::unexpected(std::string("dbus-daemon gave no address"));
  address_ = line;
  return {};
}

Result<void> PrivateKeyring::start_keyring() {
  const std::string home = dir_.path.string();
  const std::string runtime = home + "/run";
  g_mkdir_with_parents(runtime.c_str(), 0700);
  // This list replaces the inherited environment, so the daemon sees the temporary home and not
  // the user's keyrings. PATH is handed on from this process.
  std::vector<std::string> env_text = {"DBUS_SESSION_BUS_ADDRESS=" + address_, "HOME=" + home,
                                       "XDG_DATA_HOME=" + home + "/data", "XDG_RUNTIME_DIR=" + runtime,
                                       "PATH=" + std::string(g_getenv("PATH") ? g_getenv("PATH") : "/usr/bin")};
  std::vector<char*> envp;
  // `envp` points into the strings of `env_text`, which must not change or go away before the
  // spawn.
  for (std::string& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<char*> argv = {const_cast<char*>("gnome-keyring-daemon"), const_cast<char*>("--foreground"),
                             const_cast<char*>("--unlock"), const_cast<char*>("--components=secrets"), nullptr};
  int in_fd = -1;
  GError* error = nullptr;
  if (!g_spawn_async_with_pipes(nullptr, argv.data(), envp.data(),
                                static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD |
                                                         G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL),
                                nullptr, nullptr, &keyring_pid_, &in_fd, nullptr, nullptr, &error))
    return std::unexpected("cannot start gnome-keyring-daemon: " + error_text(error));
  // With --unlock the daemon reads the password from standard input up to its end, so the pipe has
  // to be closed after the write.
  constexpr std::string_view password = "test-password";
  ssize_t written = ::write(in_fd, password.data(), password.size());
  ::close(in_fd);
  if (written != static_cast<ssize_t>(password.size())) return std::unexpected(std::string("keyring: no password"));

  // The spawn returns before the daemon has claimed its bus name. It is asked for about every 20
  // ms, for up to 10 seconds.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!has_owner(address_, "org.freedesktop.secrets")) {
    if (std::chrono::steady_clock::now() > deadline)
      return std::unexpected(std::string("gnome-keyring-daemon did not join the bus"));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return {};
}

}  // namespace brisel::testing
