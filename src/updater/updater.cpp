/*
 * Takes an update through three calls in order: check leaves a newer version in pending_, download
 * turns it into verified bytes in package_, and install writes those out and then clears both. The
 * lock on that pair is not held during a fetch or an install, so the state may change in between
 * and download looks at it again before storing. The install lock covers the folders beside the
 * tree and the start's trial watch; no method holds both locks at once.
 */
#include "updater/updater.h"

#include <sstream>

#include "updater/install.h"
#include "updater/minisign.h"

namespace brisel::updater {

namespace {

constexpr std::uint64_t kMaxManifestBytes = 1u << 20;
constexpr std::uint64_t kMaxPackageBytes = 512u << 20;
constexpr std::chrono::minutes kDownloadTimeout{15};

// The signed trusted comment must name the version the manifest announces,
// so a manifest cannot pass an older signed package off as a newer one.
bool names_version(const std::string& trusted_comment, const std::string& version) {
  // Whole words are compared: "version:1.2.0" does not match "version:1.2.01".
  std::istringstream words(trusted_comment);
  std::string word;
  while (words >> word)
    if (word == "version:" + version) return true;
  return false;
}

}  // namespace

Result<std::optional<UpdateInfo>> Updater::check(std::chrono::milliseconds timeout) {
  auto tree = updatable_tree(settings_.executable);
  if (!tree) return std::unexpected(tree.error());
  {
    // Without this lock the clean-up could delete the folder an install is still unpacking into.
    std::lock_guard installing(install_mutex_);
    remove_leftovers(*tree);
  }
  if (settings_.pubkey.empty()) return std::unexpected("Las actualizaciones no están configuradas en esta copia de Brisel.");
  if (auto key = parse_public_key(settings_.pubkey); !key) return std::unexpected(key.error());
  auto current = parse_version(settings_.current_version);
  if (!current) return std::unexpected(current.error());

  std::string failure = "No hay direcciones de actualización configuradas";
  for (const std::string& endpoint : settings_.endpoints) {
    auto text = fetch(endpoint, timeout, kMaxManifestBytes);
    if (!text) {
      // Each failing address replaces the message, so the caller sees the last one's; the initial
      // text remains only for an empty list.
      failure = text.error();
      continue;
    }
    auto info = parse_manifest(*text, settings_.platform);
    if (!info) {
      failure = info.error();
      continue;
    }
    // The first readable manifest decides, even when it offers nothing newer. Bytes from an
    // earlier download go, as they may belong to another version.
    std::lock_guard lock(mutex_);
    package_.reset();
    if (*parse_version(info->version) <= *current) {
      pending_.reset();
      return std::optional<UpdateInfo>();
    }
    pending_ = *info;
    return pending_;
  }
  return std::unexpected(failure);
}

Result<void> Updater::download(const FetchProgress& progress) {
  std::optional<UpdateInfo> info;
  {
    std::lock_guard lock(mutex_);
    info = pending_;
  }
  if (!info) return std::unexpected("No hay ninguna actualización para bajar");
  auto key = parse_public_key(settings_.pubkey);
  if (!key) return std::unexpected(key.error());
  auto signature = parse_signature(info->signature);
  if (!signature) return std::unexpected(signature.error());
  auto bytes = fetch(info->url, kDownloadTimeout, kMaxPackageBytes, progress);
  if (!bytes) return std::unexpected(bytes.error());
  if (auto ok = verify(*key, *signature, *bytes); !ok) return std::unexpected(ok.error());
  if (!names_version(signature->trusted_comment, info->version))
    return std::unexpected("La firma de la actualización no corresponde a la versión " + info->version);
  std::lock_guard lock(mutex_);
  // A check during the download may have moved pending_ from 1.5.0 to 1.6.0; the 1.5.0 bytes are
  // then dropped.
  if (!pending_ || pending_->version != info->version) return std::unexpected("La actualización cambió mientras se bajaba");
  package_ = std::move(*bytes);
  return {};
}

Result<Installed> Updater::install() {
  std::string package;
  {
    // package_ is copied, so a failed install can be tried again without a new download.
    std::lock_guard lock(mutex_);
    if (!package_) return std::unexpected("Primero hay que bajar la actualización");
    package = *package_;
  }
  auto tree = updatable_tree(settings_.executable);
  if (!tree) return std::unexpected(tree.error());
  std::unique_lock installing(install_mutex_);
  auto installed = install_package(*tree, package);
  installing.unlock();
  if (!installed) return installed;
  std::lock_guard lock(mutex_);
  package_.reset();
  pending_.reset();
  return installed;
}

void Updater::keep_watch(TrialWatch watch) {
  std::lock_guard installing(install_mutex_);
  start_watch_ = std::move(watch);
}

void Updater::confirm_started() {
  auto tree = updatable_tree(settings_.executable);
  if (!tree) return;
  std::lock_guard installing(install_mutex_);
  updater::confirm_started(*tree, settings_.executable);
  // Released last: a marker with no holder would look abandoned to another start, which would roll
  // back.
  start_watch_.release();
}

}  // namespace brisel::updater
