/*
 * Runs other programs through GSubprocess in two ways. program_output waits for the program and
 * returns what it printed; start_program returns once the program is launched and leaves it
 * running with its output silenced. Both add the given variables to the inherited environment and
 * pass the arguments as a list, with no shell in between.
 */
#include "platform/run_program.h"

#include <gio/gio.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace brisel {

namespace {

// Releases the launcher on every return path. Copying is disabled because two copies would unref
// the same object twice.
struct Launcher {
  GSubprocessLauncher* launcher;
  explicit Launcher(GSubprocessFlags flags) : launcher(g_subprocess_launcher_new(flags)) {}
  ~Launcher() { g_object_unref(launcher); }
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;
};

// The pointers borrow from argv, which must stay alive and unchanged until the spawn. The closing
// null marks the end of the list for GLib.
std::vector<const char*> c_argv(const std::vector<std::string>& argv) {
  std::vector<const char*> out;
  for (const std::string& a : argv) out.push_back(a.c_str());
  out.push_back(nullptr);
  return out;
}

// Takes ownership of the error and frees it, so the caller must not use it afterwards.
std::string take_error(GError* error) {
  std::string text = error ? error->message : "no se pudo iniciar el programa";
  if (error) g_error_free(error);
  return text;
}

// A file descriptor at the start of an unnamed in-memory file holding `text`:
// the program reads it as standard input and nothing here waits for it.
Result<int> memory_file(const std::string& text) {
  int fd = ::memfd_create("brisel-stdin", MFD_CLOEXEC);
  if (fd < 0) return std::unexpected(std::string(g_strerror(errno)));
  std::size_t done = 0;
  // A write may take only part of the text, so each round continues at done. The writes leave the
  // file offset at the end, and the child shares that offset: without the seek back to 0 it would
  // read end of file at once.
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      std::string err = g_strerror(errno);
      ::close(fd);
      return std::unexpected(err);
    }
    done += static_cast<std::size_t>(n);
  }
  ::lseek(fd, 0, SEEK_SET);
  return fd;
}

}  // namespace

std::optional<std::string> program_output(const std::vector<std::string>& argv,
                                          const std::vector<std::pair<std::string, std::string>>& env) {
  if (argv.empty()) return std::nullopt;
  Launcher l(GSubprocessFlags(G_SUBPROCESS_FLAGS_STDOUT_PIPE | G_SUBPROCESS_FLAGS_STDERR_SILENCE |
                              G_SUBPROCESS_FLAGS_STDIN_INHERIT));
  for (const auto& [name, value] : env) g_subprocess_launcher_setenv(l.launcher, name.c_str(), value.c_str(), TRUE);
  auto args = c_argv(argv);
  GSubprocess* process = g_subprocess_launcher_spawnv(l.launcher, args.data(), nullptr);
  if (!process) return std::nullopt;
  GBytes* out = nullptr;
  // Blocks until the program closes its output and ends. The exit status is not looked at, so a
  // program that fails still yields its text.
  bool ok = g_subprocess_communicate(process, nullptr, nullptr, &out, nullptr, nullptr);
  g_object_unref(process);
  if (!ok) {
    if (out) g_bytes_unref(out);
    return std::nullopt;
  }
  gsize size = 0;
  const char* data = out ? static_cast<const char*>(g_bytes_get_data(out, &size)) : nullptr;
  // Bytes that are not UTF-8 become replacement characters, so the result is valid text.
  gchar* valid = g_utf8_make_valid(data ? data : "", static_cast<gssize>(size));
  std::string text = valid;
  g_free(valid);
  if (out) g_bytes_unref(out);
  return text;
}

Result<void> start_program(const ProgramStart& start) {
  if (start.argv.empty()) return std::unexpected(std::string("no hay programa para iniciar"));
  Launcher l(GSubprocessFlags(G_SUBPROCESS_FLAGS_STDOUT_SILENCE | G_SUBPROCESS_FLAGS_STDERR_SILENCE));
  for (const auto& [name, value] : start.env) g_subprocess_launcher_setenv(l.launcher, name.c_str(), value.c_str(), TRUE);
  if (start.stdin_text) {
    auto fd = memory_file(*start.stdin_text);
    if (!fd) return std::unexpected(fd.error());
    g_subprocess_launcher_take_stdin_fd(l.launcher, *fd);  // the launcher closes it
  } else {
    // A failed open is not an error, since GSubprocess gives a child /dev/null as input by
    // default.
    int null_fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (null_fd >= 0) g_subprocess_launcher_take_stdin_fd(l.launcher, null_fd);
  }
  auto args = c_argv(start.argv);
  GError* error = nullptr;
  GSubprocess* process = g_subprocess_launcher_spawnv(l.launcher, args.data(), &error);
  // Only a failure to launch is reported; how the program later ends is not.
  if (!process) return std::unexpected(take_error(error));
  // GLib watches the child from its worker thread and reaps it when it ends.
  g_object_unref(process);
  return {};
}

}  // namespace brisel
