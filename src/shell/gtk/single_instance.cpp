/*
 * Lets the first copy of the program listen on a Unix socket in a private folder, and later copies
 * hand their launch to it. claim connects first: when a listener answers, it sends the arguments
 * and working folder as JSON and returns false; otherwise it tries to listen itself and returns
 * true. on_incoming runs in the listening copy and passes each accepted launch to the stored
 * callback, and release takes the socket down again.
 */
#include "shell/gtk/single_instance.h"

#include <gio/gunixsocketaddress.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "shell/json.h"

namespace brisel {

namespace {

constexpr gsize kMaxMessage = 64 * 1024;

// A folder only this user can enter, or empty when that cannot be had.
std::string private_folder(const std::string& app_id) {
  const char* runtime = g_getenv("XDG_RUNTIME_DIR");
  std::string dir = runtime && *runtime && g_file_test(runtime, G_FILE_TEST_IS_DIR)
                        ? std::string(runtime) + "/" + app_id
                        : std::string(g_get_tmp_dir()) + "/" + app_id + "-" + std::to_string(getuid());
  // The result is ignored because the folder may be there already; the check below decides for a
  // new and an old folder alike.
  mkdir(dir.c_str(), 0700);
  struct stat st{};
  // lstat looks at the entry itself, so a link in the folder's place is refused. Any permission
  // bit for group or others also refuses it: 0755 & 077 leaves 055, while 0700 leaves 0.
  if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0)
    return {};
  return dir;
}

std::string current_dir() {
  std::error_code ec;
  auto cwd = std::filesystem::current_path(ec);
  return ec ? std::string() : cwd.string();
}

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
    g_printerr("[brisel] no hay una carpeta privada para el control de instancia única\n");
    return true;
  }
  GSocketAddress* address = g_unix_socket_address_new(path_.c_str());
  // The second round serves a lost race: when listening fails because another copy has just bound
  // the path, the next connect can reach that copy.
  for (int attempt = 0; attempt < 2; ++attempt) {
    GSocketClient* client = g_socket_client_new();
    GSocketConnection* connection =
        g_socket_client_connect(client, G_SOCKET_CONNECTABLE(address), nullptr, nullptr);
    g_object_unref(client);
    if (connection) {
      std::string message = to_text(Json{{"args", args}, {"cwd", current_dir()}});
      GOutputStream* out = g_io_stream_get_output_stream(G_IO_STREAM(connection));
      g_output_stream_write_all(out, message.data(), message.size(), nullptr, nullptr, nullptr);
      // Closing marks the end of the message, since on_incoming reads until the stream ends and no
      // length is sent.
      g_io_stream_close(G_IO_STREAM(connection), nullptr, nullptr);
      g_object_unref(connection);
      g_object_unref(address);
      return false;
    }
    // Nobody answers: a socket left by a copy that ended is removed.
    unlink(path_.c_str());
    service_ = g_socket_service_new();
    if (g_socket_listener_add_address(G_SOCKET_LISTENER(service_), address, G_SOCKET_TYPE_STREAM,
                                      G_SOCKET_PROTOCOL_DEFAULT, nullptr, nullptr, nullptr)) {
      chmod(path_.c_str(), 0600);
      // The service keeps a bare pointer to this object, so the object must stay at its address
      // until release has stopped the service.
      g_signal_connect(service_, "incoming", G_CALLBACK(on_incoming), this);
      g_socket_service_start(service_);
      g_object_unref(address);
      return true;
    }
    g_object_unref(service_);
    service_ = nullptr;  // another copy won the race: hand it the launch
  }
  g_object_unref(address);
  // After two failed rounds the program runs on without listening; service_ is null, so release
  // has nothing to undo.
  return true;
}

void SingleInstance::release() {
  // A copy that handed its launch over has no service, and returning here keeps it from unlinking
  // the socket of the copy that is still running.
  if (!service_) return;
  g_socket_service_stop(service_);
  g_socket_listener_close(G_SOCKET_LISTENER(service_));
  g_object_unref(service_);
  service_ = nullptr;
  unlink(path_.c_str());
}

gboolean SingleInstance::on_incoming(GSocketService*, GSocketConnection* connection, GObject*, gpointer data) {
  auto* self = static_cast<SingleInstance*>(data);
  GSocket* socket = g_socket_connection_get_socket(connection);
  GCredentials* credentials = g_socket_get_credentials(socket, nullptr);
  bool same_user = credentials && g_credentials_get_unix_user(credentials, nullptr) == getuid();
  if (credentials) g_object_unref(credentials);
  if (!same_user) return TRUE;

  // The reads below block the main loop, so a client that stays silent is given up after two
  // seconds.
  g_socket_set_timeout(socket, 2);
  std::string message;
  char buffer[4096];
  GInputStream* in = g_io_stream_get_input_stream(G_IO_STREAM(connection));
  for (;;) {
    gssize n = g_input_stream_read(in, buffer, sizeof buffer, nullptr, nullptr);
    if (n <= 0) break;
    message.append(buffer, static_cast<std::size_t>(n));
    if (message.size() > kMaxMessage) return TRUE;
  }
  // When parsing gives nothing, the value is null and the callback still runs, with no arguments
  // and an empty folder.
  Json parsed = parse_json(message).value_or(Json());
  std::vector<std::string> args;
  std::string cwd;
  if (parsed.is_object()) {
    for (const Json& a : parsed.value("args", Json::array()))
      if (a.is_string()) args.push_back(a.get<std::string>());
    if (parsed.contains("cwd") && parsed["cwd"].is_string()) cwd = parsed["cwd"].get<std::string>();
  }
  if (self->on_launch_) self->on_launch_(args, cwd);
  return TRUE;
}

}  // namespace brisel
