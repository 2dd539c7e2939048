#include "updater/install.h"

#include <fcntl.h>
#include <glib.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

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

void confirm_started(const fs::path& tree) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(previous_tree(tree), ec))) discard_folder(tree, previous_tree(tree));
}

Result<void> roll_back(const fs::path& tree) {
  const fs::path previous = previous_tree(tree);
  if (::renameat2(AT_FDCWD, previous.c_str(), AT_FDCWD, tree.c_str(), RENAME_EXCHANGE) != 0)
    return std::unexpected("No se pudo volver a la versión anterior: " + errno_text());
  discard_folder(tree, previous);  // now the new tree that did not start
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

Result<fs::path> install_package(const fs::path& tree, std::string_view package) {
  std::string pattern = (tree.parent_path() / ("." + tree.filename().string() + ".new-XXXXXX")).string();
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
  // Only one way back is kept: the tree this program runs from.
  discard_folder(tree, previous_tree(tree));
  // Both names stay valid throughout: the running program never sees a half tree.
  if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, tree.c_str(), RENAME_EXCHANGE) != 0)
    return discard("No se pudo instalar la actualización: " + errno_text());
  // `fresh` now holds the old tree: kept as the way back until the new program has started.
  if (::rename(fresh.c_str(), previous_tree(tree).c_str()) != 0) fs::remove_all(fresh, ec);
  return tree / kProgramName;
}

Result<int> relaunch(const fs::path& program, const std::vector<std::string>& args) {
  std::vector<std::string> all{program.string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  GError* error = nullptr;
  GPid pid = 0;
  // Not reaped by GLib: the caller may watch the new process end.
  if (!g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid, &error)) {
    std::string text = error->message;
    g_error_free(error);
    return std::unexpected(text);
  }
  return pid;
}

}  // namespace brisel::updater
