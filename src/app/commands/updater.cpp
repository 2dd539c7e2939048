#include "app/commands/updater.h"

#include "app/services.h"
#include "ipc/args.h"
#include "ipc/events.h"

namespace brisel {

namespace {

constexpr double kDefaultCheckTimeoutMs = 20'000;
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
  report();
  if (!done) return Reply::error(done.error());
  host_.emit(events::updater_progress, Json{{"event", "Finished"}});
  return Reply::value();
}

Reply UpdaterPlugin::install() {
  auto program = updater_.install();
  if (!program) return Reply::error(program.error());
  std::lock_guard lock(mutex_);
  installed_ = *program;
  return Reply::value();
}

std::optional<std::filesystem::path> UpdaterPlugin::installed() const {
  std::lock_guard lock(mutex_);
  return installed_;
}

namespace commands {

Reply updater_check(App& app, const Call& call) {
  ArgReader r(call);
  auto timeout = r.opt_number("timeout");
  if (auto e = r.failure()) return *e;
  double ms = timeout && *timeout > 0 ? *timeout : kDefaultCheckTimeoutMs;
  return app.services->updater.check(std::chrono::milliseconds(static_cast<long long>(ms)));
}

Reply updater_download(App& app, const Call&) { return app.services->updater.download(); }

Reply updater_install(App& app, const Call&) { return app.services->updater.install(); }

Reply updater_download_and_install(App& app, const Call&) {
  Reply got = app.services->updater.download();
  return got.is_error() ? got : app.services->updater.install();
}

}  // namespace commands

}  // namespace brisel
