#include "app/commands/updater.h"

namespace brisel {

namespace {

constexpr double kDefaultCheckTimeoutMs = 20'000;
// Chunk lengths are summed into one progress event per this many bytes.
constexpr std::uint64_t kProgressStep = 256u << 10;

}  // namespace

void UpdaterPlugin::command(std::string_view name, const Json& args, Answer answer) {
  if (name == "check") {
    const Json& t = args.value("timeout", Json());
    double ms = t.is_number() && t.get<double>() > 0 ? t.get<double>() : kDefaultCheckTimeoutMs;
    host_.spawn_blocking(
        [this, ms] {
          auto found = updater_.check(std::chrono::milliseconds(static_cast<long long>(ms)));
          if (!found) return Reply::error(found.error());
          if (!*found) return Reply::value();
          const updater::UpdateInfo& u = **found;
          OrderedJson out;
          out["version"] = u.version;
          out["body"] = u.notes;
          out["date"] = u.date;
          return Reply::value(Json(out));
        },
        std::move(answer));
    return;
  }
  if (name == "download") return host_.spawn_blocking([this] { return download(); }, std::move(answer));
  if (name == "install") return host_.spawn_blocking([this] { return install(); }, std::move(answer));
  if (name == "download_and_install") {
    host_.spawn_blocking(
        [this] {
          Reply got = download();
          return got.is_error() ? got : install();
        },
        std::move(answer));
    return;
  }
  answer(Reply::error("Command plugin:updater|" + std::string(name) + " not found"));
}

Reply UpdaterPlugin::download() {
  std::uint64_t unreported = 0;
  auto report = [this, &unreported] {
    if (unreported) host_.emit("updater:progress", Json{{"event", "Progress"}, {"chunkLength", unreported}});
    unreported = 0;
  };
  updater::FetchProgress progress{
      .started =
          [this](std::optional<std::uint64_t> total) {
            Json e = {{"event", "Started"}, {"contentLength", total ? Json(*total) : Json(nullptr)}};
            host_.emit("updater:progress", e);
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
  host_.emit("updater:progress", Json{{"event", "Finished"}});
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

}  // namespace brisel
