/*
 * Sorts the loose files of the desktop into category folders in three separate steps. The preview
 * only reads the disk and answers a plan; apply takes a list of moves, checks each one again and
 * logs those it made; undo reads that log and reverses it. Apply and undo share the same path
 * check and the same rename that never replaces, so neither a stale plan nor an altered log can
 * overwrite a file or reach outside the desktop and its category folders.
 */
#include "tools/desktop_organizer.h"

#include <fcntl.h>
#include <glib.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/paths.h"
#include "tools/organizer_errors.h"

namespace brisel {

namespace fs = std::filesystem;

namespace {

// These names are both the folder names and the list that move_paths_allowed accepts. A category
// added to kExtensions but not here would be previewed, and then skipped by apply.
constexpr std::array<std::string_view, 10> kCategories = {
    "Imágenes", "Documentos", "Hojas de cálculo", "Presentaciones", "Videos",
    "Música",   "Comprimidos", "Instaladores",   "Código",         "Otros"};

struct CategoryExtensions {
  std::string_view category;
  std::initializer_list<std::string_view> extensions;
};

const std::array<CategoryExtensions, 9> kExtensions = {{
    {"Imágenes", {"jpg", "jpeg", "png", "gif", "webp", "heic", "bmp", "svg", "tif", "tiff", "raw", "psd", "ai"}},
    {"Documentos", {"pdf", "doc", "docx", "odt", "rtf", "txt", "md", "pages"}},
    {"Hojas de cálculo", {"xls", "xlsx", "csv", "ods", "numbers"}},
    {"Presentaciones", {"ppt", "pptx", "odp", "key"}},
    {"Videos", {"mp4", "mov", "mkv", "avi", "webm", "m4v"}},
    {"Música", {"mp3", "wav", "m4a", "flac", "ogg", "aac"}},
    {"Comprimidos", {"zip", "rar", "7z", "tar", "gz"}},
    {"Instaladores", {"dmg", "pkg", "exe", "msi"}},
    {"Código", {"js", "ts", "py", "html", "css", "json", "xml", "sql", "php"}},
}};

constexpr std::array<std::string_view, 10> kNeverMoved = {"lnk",    "url",    "ini",     "tmp",       "part",
                                                          "alias",  "webloc", "desktop", "localized", "crdownload"};

constexpr std::string_view kLogName = "ordenar-escritorio.json";

// Only ASCII letters change, so the bytes of accented UTF-8 letters stay intact and the result
// does not depend on the locale.
std::string ascii_lower(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return g_ascii_tolower(c); });
  return text;
}

// The lower-case extension without its dot, "" when the name has none.
std::string extension_of(const fs::path& name) {
  // A name such as "foto." has the extension "." alone, which counts as none.
  std::string ext = name.extension().string();
  return ext.size() > 1 ? ascii_lower(ext.substr(1)) : std::string{};
}

// Anything at `p`, a dangling link included. A path through a file holds nothing.
bool exists_no_follow(const fs::path& p) {
  struct stat info{};
  // Errors other than a missing path, such as a denied permission, count as taken, so a doubtful
  // name is never used as a destination.
  return ::lstat(p.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

bool is_link(const fs::path& p) {
  struct stat info{};
  return ::lstat(p.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool has_dot_component(const fs::path& p) {
  return std::ranges::any_of(p, [](const fs::path& part) { return part == "." || part == ".."; });
}

bool is_category(const fs::path& name) {
  return std::ranges::find(kCategories, name.string()) != kCategories.end();
}

// The places a move may join: a file directly on the desktop and a name inside one
// of the category folders on it, which must not be a link.
bool move_paths_allowed(const fs::path& desktop, const Move& move) {
  // With the desktop at /home/u/Desktop, a move from /home/u/Desktop/a.mp4 to
  // /home/u/Desktop/Videos/a.mp4 passes. A destination one level deeper, or in a folder that is
  // not a category, does not. Dot components are refused first because the parent comparisons work
  // on the text of the path, where ".." could lead elsewhere.
  fs::path from = move.from, to = move.to;
  if (has_dot_component(from) || has_dot_component(to)) return false;
  if (from.parent_path() != desktop || to.parent_path().parent_path() != desktop) return false;
  if (!is_category(to.parent_path().filename()) || to.filename().empty()) return false;
  return !is_link(to.parent_path());
}

// Renames without ever replacing what is at `to`.
bool rename_no_replace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Only these two errors mean that the flag is not supported; any other, such as a name already
  // taken, is a real refusal.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without the flag: a new link fails when the name is taken.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  // When the old name cannot be removed, the new link is taken back so that the file does not end
  // up with two names.
  if (::unlink(from.c_str()) != 0) {
    ::unlink(to.c_str());
    return false;
  }
  return true;
}

Result<void> write_log(const fs::path& log, const std::vector<Move>& moves) {
  OrderedJson list = OrderedJson::array();
  for (const Move& move : moves) {
    OrderedJson item;
    to_json(item, move);
    list.push_back(std::move(item));
  }
  if (auto made = ensure_private_dir(log.parent_path()); !made) return made;
  return write_file_atomic(log, to_text(list));
}

bool log_has_moves(const fs::path& log) {
  std::ifstream in(log, std::ios::binary);
  // A log that is missing, broken or empty counts as having no moves, so record_moves is free to
  // write over it.
  auto parsed = parse_json(std::string(std::istreambuf_iterator<char>(in), {}));
  return parsed && parsed->is_array() && !parsed->empty();
}

// An apply that moved nothing (the same plan applied twice, say) keeps the
// log of the moves before it, which would otherwise be lost to undo.
Result<void> record_moves(const fs::path& log, const std::vector<Move>& done) {
  if (done.empty() && log_has_moves(log)) return {};
  return write_log(log, done);
}

// "Foto.JPG" with 2 becomes "Foto (2).jpg", and "a.tar.gz" becomes "a.tar (2).gz", since only the
// last extension is split off. A stem that is not valid UTF-8 is replaced by "archivo".
std::string numbered_name(const fs::path& name, int n) {
  std::string stem = name.stem().string();
  if (!g_utf8_validate(stem.data(), static_cast<gssize>(stem.size()), nullptr)) stem = "archivo";
  std::string ext = extension_of(name);
  return stem + " (" + std::to_string(n) + ")" + (ext.empty() ? "" : "." + ext);
}

}  // namespace

void to_json(OrderedJson& out, const OrganizePlan& plan) {
  out = OrderedJson::object();
  out["desktop"] = plan.desktop;
  out["moves"] = OrderedJson::array();
  for (const Move& move : plan.moves) {
    OrderedJson item;
    to_json(item, move);
    out["moves"].push_back(std::move(item));
  }
}

std::string_view category_for(std::string_view extension) {
  for (const auto& entry : kExtensions)
    if (std::ranges::find(entry.extensions, extension) != entry.extensions.end()) return entry.category;
  return "Otros";
}

Result<fs::path> desktop_dir() {
  const char* home = std::getenv("HOME");
  // HOME must be set and be valid UTF-8 even when the desktop folder comes from the XDG setting.
  if (!home || !g_utf8_validate(home, -1, nullptr)) return std::unexpected(std::string(kNoHomeText));
  if (auto dir = xdg_user_dir("DESKTOP")) return *dir;
  return (fs::path(home) / "Desktop").lexically_normal();
}

fs::path undo_log_path() { return app_data_dir() / kLogName; }

Result<OrganizePlan> organize_preview(const fs::path& desktop) {
  std::error_code ec;
  fs::directory_iterator entries(desktop, ec);
  if (ec) return std::unexpected(desktop_unreadable_text(ec, desktop));
  OrganizePlan plan{.desktop = desktop.string(), .moves = {}};
  // Destinations already promised in this plan, which the disk does not show yet. If
  // Imágenes/foto.jpg exists and the desktop holds both "foto.jpg" and "foto (2).jpg", both would
  // otherwise be given "foto (2).jpg".
  std::set<fs::path> planned;
  // An error partway through the listing ends the loop, and the plan keeps the files found until
  // then.
  for (auto it = entries; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec)) continue;
    const fs::path name = it->path().filename();
    const std::string text = name.string();
    if (text.starts_with('.') || text.starts_with('~')) continue;
    const std::string ext = extension_of(name);
    if (std::ranges::find(kNeverMoved, ext) != kNeverMoved.end()) continue;
    const std::string category{category_for(ext)};
    fs::path to = desktop / category / name;
    // Numbering starts at 2 because the unnumbered name stands for the first, and it goes on until
    // a name is free both on disk and in the plan.
    for (int n = 2; exists_no_follow(to) || planned.contains(to); ++n) to = desktop / category / numbered_name(name, n);
    planned.insert(to);
    plan.moves.push_back(Move{.from = it->path().string(), .to = to.string(), .category = category});
  }
  return plan;
}

Result<int> organize_apply(const fs::path& desktop, const std::vector<Move>& moves,
                           const fs::path& log) {
  std::vector<Move> done;
  for (const Move& move : moves) {
    const fs::path from = move.from, to = move.to;
    std::error_code ec;
    // The disk may have changed since the preview, so a move that no longer holds is skipped
    // without an error. Applying the same plan twice moves nothing the second time, as the sources
    // are gone.
    if (!move_paths_allowed(desktop, move) || !fs::is_regular_file(from, ec) || exists_no_follow(to)) continue;
    fs::create_directories(to.parent_path(), ec);
    if (!ec && !fs::is_directory(to.parent_path(), ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
      // The moves made so far stay undoable.
      (void)record_moves(log, done);
      return std::unexpected(folder_failed_text(ec, to.parent_path()));
    }
    // The name may have been taken since the check above, and the rename itself then refuses. Only
    // moves that really happened reach the log.
    if (!rename_no_replace(from, to)) continue;
    done.push_back(move);
  }
  if (auto written = record_moves(log, done); !written) return std::unexpected(std::string(kLogUnwrittenText));
  return static_cast<int>(done.size());
}

Result<int> organize_undo(const fs::path& desktop, const fs::path& log) {
  std::ifstream in(log, std::ios::binary);
  if (!in) return std::unexpected("No hay nada para deshacer");
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = parse_json(text.str());
  if (!parsed) return std::unexpected(std::string(kBrokenLogText));
  auto moves = decode::list(*parsed, decode_move);
  if (!moves) return std::unexpected(std::string(kBrokenLogText));
  // A log that names anything but desktop files and category folders is not followed at all.
  for (const Move& move : *moves)
    if (!move_paths_allowed(desktop, move)) return std::unexpected("El registro para deshacer no es del escritorio");

  int count = 0;
  std::vector<fs::path> folders;
  // The moves are taken back in the reverse of the order they were made.
  for (auto it = moves->rbegin(); it != moves->rend(); ++it) {
    const fs::path from = it->from, to = it->to;
    std::error_code ec;
    // A file that has since gone from its folder, or whose place on the desktop is taken again, is
    // passed over and not counted.
    if (!fs::is_regular_file(to, ec) || exists_no_follow(from)) continue;
    if (!rename_no_replace(to, from)) continue;
    ++count;
    // Each folder is noted once, and only if a file left it here, so category folders this undo
    // did not touch are not removed.
    if (std::ranges::find(folders, to.parent_path()) == folders.end()) folders.push_back(to.parent_path());
  }
  for (const auto& folder : folders) ::rmdir(folder.c_str());  // only empty folders go
  std::error_code ec;
  fs::remove(log, ec);
  return count;
}

}  // namespace brisel
