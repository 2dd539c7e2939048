#include "platform/linux/single_instance.h"

#include <fcntl.h>
#include <gio/gunixsocketaddress.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "ipc/json.h"
#include "platform/log.h"

namespace brisel {

namespace {

constexpr gsize kMaxMessage = 64 * 1024;
// How long a launch's message may take to arrive; a real launch sends it at once.
constexpr guint kMessageDeadlineMs = 1000;
// How long a later launch tries to reach a running copy that is still starting.
constexpr int kConnectAttempts = 50;
constexpr gulong kConnectPauseUs = 100'000;

// A folder only this user can enter, or empty when that cannot be had.
std::string private_folder(const std::string& app_id) {
  const char* runtime = g_getenv("XDG_RUNTIME_DIR");
  std::string dir = runtime && *runtime && g_file_test(runtime, G_FILE_TEST_IS_DIR)
                        ? std::string(runtime) + "/" + app_id
                        : std::string(g_get_tmp_dir()) + "/" + app_id + "-" + std::to_string(getuid());
  mkdir(dir.c_str(), 0700);
  struct stat st{};
  if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0)
    return {};
  return dir;
}

std::string current_dir() {
  std::error_code ec;
  auto cwd = std::filesystem::current_path(ec);
  return ec ? std::string() : cwd.string();
}

// Hands the launch to the running copy; false when it cannot be reached.
bool hand_over(GSocketAddress* address, const std::vector<std::string>& args) {
  GSocketClient* client = g_socket_client_new();
  GSocketConnection* connection = g_socket_client_connect(client, G_SOCKET_CONNECTABLE(address), nullptr, nullptr);
  g_object_unref(client);
  if (!connection) return false;
  std::string message = to_text(Json{{"args", args}, {"cwd", current_dir()}});
  GOutputStream* out = g_io_stream_get_output_stream(G_IO_STREAM(connection));
  g_output_stream_write_all(out, message.data(), message.size(), nullptr, nullptr, nullptr);
  g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
  g_object_unref(connection);
  return true;
}

// One later launch's message, read on the main loop without ever waiting for it.
struct Incoming {
  Incoming(SingleInstance::OnLaunch launch, GSocketConnection* from)
      : on_launch(std::move(launch)), connection(G_SOCKET_CONNECTION(g_object_ref(from))) {}
  Incoming(const Incoming&) = delete;
  Incoming& operator=(const Incoming&) = delete;

  SingleInstance::OnLaunch on_launch;
  GSocketConnection* connection;
  GCancellable* cancellable = g_cancellable_new();
  guint deadline = 0;
  bool expired = false;
  std::string message;
  char buffer[4096];

  void read_more() {
    g_input_stream_read_async(g_io_stream_get_input_stream(G_IO_STREAM(connection)), buffer, sizeof buffer,
                              G_PRIORITY_DEFAULT, cancellable, on_read, this);
  }

  static void on_read(GObject* stream, GAsyncResult* result, gpointer data) {
    auto* self = static_cast<Incoming*>(data);
    gssize n = g_input_stream_read_finish(G_INPUT_STREAM(stream), result, nullptr);
    if (n > 0 && !self->expired) {
      self->message.append(self->buffer, static_cast<std::size_t>(n));
      if (self->message.size() <= kMaxMessage) {
        self->read_more();
        return;
      }
      self->message.clear();  // too long to be read: still a launch, without its arguments
    }
    if (n >= 0 && !self->expired) self->deliver();
    delete self;
  }

  void deliver() const {
    Json parsed = parse_json(message).value_or(Json());
    std::vector<std::string> args;
    std::string cwd;
    if (parsed.is_object()) {
      for (const Json& a : parsed.value("args", Json::array()))
        if (a.is_string()) args.push_back(a.get<std::string>());
      if (parsed.contains("cwd") && parsed["cwd"].is_string()) cwd = parsed["cwd"].get<std::string>();
    }
    if (on_launch) on_launch(args, cwd);
  }

  ~Incoming() {
    if (deadline) g_source_remove(deadline);
    g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
    g_object_unref(connection);
    g_object_unref(cancellable);
  }
};

}  // namespace

SingleInstance::SingleInstance(std::string app_id) : app_id_(std::move(app_id)) {}

SingleInstance::~SingleInstance() { release(); }

std::string SingleInstance::socket_path(const std::string& app_id) {
  std::string dir = private_folder(app_id);
  return dir.empty() ? std::string() : dir + "/instance.sock";
}

bool SingleInstance::claim(const std::vector<std::string>& args, OnLaunch on_launch) {
  on_launch_ = std::move(on_launch);
  path_ = socket_path(app_id_);
  if (path_.empty()) {
    log_line("no hay una carpeta privada para el control de instancia única");
    return true;
  }
  // The lock, held for the life of the program, decides which copy runs: two
  // launches at the same moment cannot both take it, and it goes with the process.
  const std::string lock_path = path_.substr(0, path_.rfind('/')) + "/instance.lock";
  lock_fd_ = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  bool running_elsewhere = lock_fd_ >= 0 && ::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  GSocketAddress* address = g_unix_socket_address_new(path_.c_str());
  if (running_elsewhere) {
    ::close(lock_fd_);
    lock_fd_ = -1;
    // The running copy may still be starting: it listens a moment after it takes the lock.
    bool handed = false;
    for (int attempt = 0; attempt < kConnectAttempts && !handed; ++attempt) {
      handed = hand_over(address, args);
      if (!handed) g_usleep(kConnectPauseUs);
    }
    if (!handed) log_line("otra copia está abierta pero no recibe lanzamientos");
    g_object_unref(address);
    return false;
  }
  if (lock_fd_ < 0) log_line("no se pudo abrir " + lock_path);

  // A socket left by a copy that ended is removed.
  unlink(path_.c_str());
  service_ = g_socket_service_new();
  GError* error = nullptr;
  if (g_socket_listener_add_address(G_SOCKET_LISTENER(service_), address, G_SOCKET_TYPE_STREAM,
                                    G_SOCKET_PROTOCOL_DEFAULT, nullptr, nullptr, &error)) {
    chmod(path_.c_str(), 0600);
    g_signal_connect(service_, "incoming", G_CALLBACK(on_incoming), this);
    g_socket_service_start(service_);
  } else {
    log_line(std::string("no se pueden recibir otros lanzamientos: ") + error->message);
    g_error_free(error);
    g_object_unref(service_);
    service_ = nullptr;
  }
  g_object_unref(address);
  return true;
}

void SingleInstance::release() {
  if (service_) {
    g_socket_service_stop(service_);
    g_socket_listener_close(G_SOCKET_LISTENER(service_));
    g_object_unref(service_);
    service_ = nullptr;
    unlink(path_.c_str());
  }
  if (lock_fd_ >= 0) {
    ::close(lock_fd_);
    lock_fd_ = -1;
  }
}

gboolean SingleInstance::on_incoming(GSocketService*, GSocketConnection* connection, GObject*, gpointer data) {
  auto* self = static_cast<SingleInstance*>(data);
  GSocket* socket = g_socket_connection_get_socket(connection);
  GCredentials* credentials = g_socket_get_credentials(socket, nullptr);
  bool same_user = credentials && g_credentials_get_unix_user(credentials, nullptr) == getuid();
  if (credentials) g_object_unref(credentials);
  if (!same_user) return TRUE;

  // The message is read as it arrives; a client that stalls is dropped at the deadline.
  auto* incoming = new Incoming(self->on_launch_, connection);
  incoming->deadline = g_timeout_add(kMessageDeadlineMs, [](gpointer data) -> gboolean {
    auto* late = static_cast<Incoming*>(data);
    late->deadline = 0;
    late->expired = true;
    g_cancellable_cancel(late->cancellable);
    return G_SOURCE_REMOVE;
  }, incoming);
  incoming->read_more();
  return TRUE;
}

}  // namespace brisel
