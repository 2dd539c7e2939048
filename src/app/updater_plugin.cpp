/*
 * Turns the updater's results into replies for the page and its download progress into events:
 * Started, then Progress as bytes add up, then Finished only on success. An install leaves the new
 * program in installed_, under the mutex, until take_installed hands it over.
 */
#include "app/updater_plugin.h"

#include "ipc/events.h"

namespace brisel {

namespace {

// Chunk lengths are summed into one progress event per this many bytes.
constexpr std::uint64_t kProgressStep = 256u << 10;

}  // namespace

Reply UpdaterPlugin::check(std::chrono::milliseconds timeout) {
  auto found = updater_.check(timeout);
  if (!found) return Reply::error(found.error());
  if (!*found) return Reply::value();
  const updater::UpdateInfo& u = **found;
  OrderedJson out;
  out["version"] = u.version;
  out["body"] = u.notes;
  out["date"] = u.date;
  return Reply::ordered(std::move(out));
}

Reply UpdaterPlugin::download() {
  std::uint64_t unreported = 0;
  auto report = [this, &unreported] {
    if (unreported) host_.emit(events::updater_progress, Json{{"event", "Progress"}, {"chunkLength", unreported}});
    unreported = 0;
  };
  updater::FetchProgress progress{
      .started =
          [this](std::optional<std::uint64_t> total) {
            Json e = {{"event", "Started"}, {"contentLength", total ? Json(*total) : Json(nullptr)}};
            host_.emit(events::updater_progress, e);
          },
      .chunk =
          [&](std::uint64_t n) {
            unreported += n;
            if (unreported >= kProgressStep) report();
          },
  };
  auto done = updater_.download(progress);
  // Sends what is left below kProgressStep, after a failure too. With seven chunks of 100 KiB, the
  // third and sixth each bring an event of 300 KiB, and this call sends the last 100 KiB.
  report();
  if (!done) return Reply::error(done.error());
  host_.emit(events::updater_progress, Json{{"event", "Finished"}});
  return Reply::value();
}

Reply UpdaterPlugin::install() {
  auto installed = updater_.install();
  if (!installed) return Reply::error(installed.error());
  std::lock_guard lock(mutex_);
  installed_ = std::move(*installed);
  return Reply::value();
}

std::optional<updater::Installed> UpdaterPlugin::take_installed() {
  std::lock_guard lock(mutex_);
  // The exchange empties the slot under the lock, so a second caller gets nothing.
  return std::exchange(installed_, std::nullopt);
}

}  // namespace brisel
