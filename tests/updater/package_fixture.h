/*
 * Makes signed update packages for the updater tests. Entry values describe the members of an
 * archive, tar_gz packs them into one compressed string, and KeyPair signs such bytes by running
 * the minisign program, which has to be on the PATH. Keys and signatures pass through files in a
 * folder the caller supplies and come back as text.
 */
#pragma once
// Update packages made at test time: a .tar.gz written with libarchive, keys
// made and packages signed by Debian's minisign.
#include <archive.h>
#include <archive_entry.h>
#include <glib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/temp_dir.h"

namespace brisel::testing {

struct Entry {
  std::string name;
  std::string body;
  unsigned mode = 0644;
  enum Kind { File, Dir, Symlink } kind = File;
  std::string link;
};

inline Entry file_entry(std::string name, std::string body, unsigned mode = 0644) {
  return Entry{std::move(name), std::move(body), mode, Entry::File, {}};
}
inline Entry dir_entry(std::string name) { return Entry{std::move(name), {}, 0755, Entry::Dir, {}}; }
inline Entry link_entry(std::string name, std::string target) {
  return Entry{std::move(name), {}, 0777, Entry::Symlink, std::move(target)};
}

inline std::string tar_gz(const std::vector<Entry>& entries) {
  // The compressed archive has to fit here: 1 << 20 is 1,048,576 bytes, and the buffer does not
  // grow.
  std::vector<char> buffer(1 << 20);
  size_t used = 0;
  archive* a = archive_write_new();
  archive_write_add_filter_gzip(a);
  archive_write_set_format_pax_restricted(a);
  archive_write_open_memory(a, buffer.data(), buffer.size(), &used);
  for (const Entry& e : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, e.name.c_str());
    archive_entry_set_perm(entry, e.mode);
    if (e.kind == Entry::Dir) archive_entry_set_filetype(entry, AE_IFDIR);
    if (e.kind == Entry::Symlink) {
      archive_entry_set_filetype(entry, AE_IFLNK);
      archive_entry_set_symlink(entry, e.link.c_str());
    }
    if (e.kind == Entry::File) {
      archive_entry_set_filetype(entry, AE_IFREG);
      // The size has to be set before the header is written, because tar stores it ahead of the
      // data.
      archive_entry_set_size(entry, static_cast<la_int64_t>(e.body.size()));
    }
    archive_write_header(a, entry);
    if (e.kind == Entry::File) archive_write_data(a, e.body.data(), e.body.size());
    archive_entry_free(entry);
  }
  // Closing flushes what the gzip filter still holds and brings `used` to its final value, so the
  // buffer is read only afterwards.
  archive_write_close(a);
  archive_write_free(a);
  return std::string(buffer.data(), used);
}

// Runs minisign with `args`; true when it succeeded.
inline bool minisign(std::vector<std::string> args) {
  // The program name goes in before any pointer is taken, since inserting moves the strings that
  // argv points into.
  args.insert(args.begin(), "minisign");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  gint status = 0;
  gboolean ran = g_spawn_sync(nullptr, argv.data(), nullptr, static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL),
                              nullptr, nullptr, nullptr, nullptr, &status, nullptr);
  // A program that could not be started, a non-zero exit and a death by signal all give false.
  return ran && g_spawn_check_wait_status(status, nullptr);
}

// A minisign key pair in `dir`, made without a password.
struct KeyPair {
  std::filesystem::path pub, sec;
  KeyPair(const std::filesystem::path& dir, const std::string& name) : pub(dir / (name + ".pub")), sec(dir / (name + ".key")) {
    // -W makes the key without a password, so nothing prompts; -f lets a test make the same name
    // again in one folder.
    minisign({"-G", "-W", "-f", "-p", pub.string(), "-s", sec.string()});
  }
  // The public key as the configuration gives it: the Base64 of the key file.
  std::string config_text() const {
    std::string file = read_text(pub);
    gchar* b64 = g_base64_encode(reinterpret_cast<const guchar*>(file.data()), file.size());
    std::string out = b64;
    g_free(b64);
    return out;
  }
  // The signature file of `bytes` with `trusted` as its trusted comment.
  std::string sign(const std::filesystem::path& dir, const std::string& bytes, const std::string& trusted, bool prehashed = true) const {
    // Both file names are fixed, so each call replaces the files of the one before; the returned
    // text is what lasts.
    const auto file = dir / "to-sign";
    std::ofstream(file, std::ios::binary) << bytes;
    std::vector<std::string> args{"-S", "-s", sec.string(), "-m", file.string(), "-x", (dir / "sig").string(), "-t", trusted};
    // Placed right after -S, -l asks for the older form, which signs the bytes themselves and not
    // their hash.
    if (!prehashed) args.insert(args.begin() + 1, "-l");
    if (!minisign(args)) return {};
    return read_text(dir / "sig");
  }
};

}  // namespace brisel::testing
