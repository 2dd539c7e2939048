#include "updater/install.h"

#include <fcntl.h>
#include <glib.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/atomic_file.h"
#include "platform/leftovers.h"
#include "updater/unpack.h"

namespace brisel::updater {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kNotUpdatable =
    "Esta copia de Brisel no se puede actualizar sola: ";

std::string errno_text() { return std::strerror(errno); }

// ".brisel.new-": the prefix of every folder an install unpacks into or
// throws away; none of them is kept past the next check.
std::string scratch_prefix(const fs::path& tree) { return "." + tree.filename().string() + ".new-"; }

// Takes `folder` out of the way in one step (under a scratch name), then removes it.
void discard_folder(const fs::path& tree, const fs::path& folder) {
  std::string pattern = (tree.parent_path() / (scratch_prefix(tree) + "XXXXXX")).string();
  std::error_code ec;
  if (::mkdtemp(pattern.data())) {
    // A folder replaces the empty one of the scratch name.
    if (::rename(folder.c_str(), pattern.c_str()) == 0) {
      fs::remove_all(pattern, ec);
      return;
    }
    fs::remove(pattern, ec);
  }
  fs::remove_all(folder, ec);
}

}  // namespace

fs::path previous_tree(const fs::path& tree) {
  return tree.parent_path() / ("." + tree.filename().string() + ".previous");
}

void remove_leftovers(const fs::path& tree) { remove_entries_named(tree.parent_path(), scratch_prefix(tree)); }

void confirm_started(const fs::path& tree, const fs::path& executable, const fs::path& running) {
  if (!runs_from(tree, executable, running)) return;
  // The trial ends first: a kill between the two steps leaves only a previous
  // tree nobody needs, which the next start removes.
  end_trial(tree);
  std::error_code ec;
  if (fs::exists(fs::symlink_status(previous_tree(tree), ec))) discard_folder(tree, previous_tree(tree));
}

Result<void> roll_back(const fs::path& tree) {
  const fs::path previous = previous_tree(tree);
  if (::renameat2(AT_FDCWD, previous.c_str(), AT_FDCWD, tree.c_str(), RENAME_EXCHANGE) != 0)
    return std::unexpected("No se pudo volver a la versión anterior: " + errno_text());
  sync_folder(tree.parent_path());
  discard_folder(tree, previous);  // now the new tree that did not start, its trial marker with it
  return {};
}

Result<fs::path> updatable_tree(const fs::path& executable) {
  std::error_code ec;
  const fs::path tree = fs::weakly_canonical(executable, ec).parent_path();
  if (ec || tree.empty()) return std::unexpected(std::string(kNotUpdatable) + "no se encontró dónde está instalada.");
  if (!fs::exists(tree / kInstallMarker, ec))
    return std::unexpected(std::string(kNotUpdatable) +
                           "no se instaló con «make install». Actualizala de la misma forma en que la instalaste.");
  if (::access(tree.c_str(), W_OK) != 0 || ::access(tree.parent_path().c_str(), W_OK) != 0)
    return std::unexpected(std::string(kNotUpdatable) + "está en una carpeta del sistema (" + tree.string() +
                           ") en la que no podés escribir. Actualizala con el gestor de paquetes.");
  return tree;
}

Result<Installed> install_package(const fs::path& tree, std::string_view package) {
  // While a trial runs, the previous tree is the only one known to work: it stays.
  if (on_trial(tree)) return std::unexpected("La actualización anterior todavía no terminó: probá de nuevo en un momento.");
  std::string pattern = (tree.parent_path() / (scratch_prefix(tree) + "XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) return std::unexpected("No se pudo preparar la actualización: " + errno_text());
  const fs::path fresh = pattern;
  std::error_code ec;
  auto discard = [&](std::string why) {
    fs::remove_all(fresh, ec);
    return std::unexpected(std::move(why));
  };
  ::chmod(fresh.c_str(), 0755);
  if (auto unpacked = unpack_package(package, fresh); !unpacked) return discard(unpacked.error());
  const fs::path program = fresh / kProgramName;
  struct stat info{};
  if (::lstat(program.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || !(info.st_mode & S_IXUSR))
    return discard("El paquete no trae el programa «brisel»");
  if (!std::ofstream(fresh / kInstallMarker)) return discard("No se pudo preparar la actualización");
  auto watch = begin_trial(fresh);
  if (!watch) return discard(watch.error());
  // Only one way back is kept: the tree this program runs from.
  const fs::path previous = previous_tree(tree);
  discard_folder(tree, previous);
  // The new tree waits under the name of the way back, then the two trade
  // places in one step: whenever the process is cut off, the tree that holds
  // the trial's marker has the previous one beside it, and the tree without it
  // is a working one.
  if (::rename(fresh.c_str(), previous.c_str()) != 0)
    return discard("No se pudo instalar la actualización: " + errno_text());
  if (::renameat2(AT_FDCWD, previous.c_str(), AT_FDCWD, tree.c_str(), RENAME_EXCHANGE) != 0) {
    std::string why = "No se pudo instalar la actualización: " + errno_text();
    discard_folder(tree, previous);
    return std::unexpected(why);
  }
  sync_folder(tree.parent_path());
  return Installed{tree / kProgramName, std::move(*watch)};
}

Result<int> relaunch(const fs::path& program, const std::vector<std::string>& args, const TrialWatch* watch) {
  std::vector<std::string> all{program.string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The lock is handed down as descriptor 3, named in the new program's environment.
  constexpr int kHandedDown = 3;
  const bool hand_down = watch && watch->held();
  const int source = hand_down ? watch->fd() : -1;
  gchar** env = g_get_environ();
  env = hand_down ? g_environ_setenv(env, kTrialLockVariable, std::to_string(kHandedDown).c_str(), TRUE)
                  : g_environ_unsetenv(env, kTrialLockVariable);
  GError* error = nullptr;
  GPid pid = 0;
  // Not reaped by GLib: the caller may watch the new process end.
  const bool started = g_spawn_async_with_pipes_and_fds(
      nullptr, argv.data(), env, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, -1, -1, -1, hand_down ? &source : nullptr,
      hand_down ? &kHandedDown : nullptr, hand_down ? 1 : 0, &pid, nullptr, nullptr, nullptr, &error);
  g_strfreev(env);
  if (!started) {
    std::string text = error->message;
    g_error_free(error);
    return std::unexpected(text);
  }
  return pid;
}

}  // namespace brisel::updater
