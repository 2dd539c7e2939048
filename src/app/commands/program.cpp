#include "app/commands/program.h"

#include <signal.h>
#include <sys/wait.h>

#include <cctype>
#include <chrono>
#include <future>
#include <memory>
#include <string_view>
#include <filesystem>

#include "app/services.h"
#include "app/startup.h"
#include "build_settings.h"
#include "ipc/args.h"
#include "platform/opener.h"
#include "platform/paths.h"
#include "updater/install.h"

namespace brisel::commands {

namespace {

bool valid_event_name(const std::string& name) {
  if (name.empty() || name.size() > 128) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '/' || c == ':' || c == '_')) return false;
  return true;
}

// How long a new version has to show its page before this copy takes it for
// one that does not start.
constexpr std::chrono::seconds kNewVersionStart{60};

constexpr std::string_view kNewVersionFailed =
    "La versión nueva no arrancó: Brisel sigue con la que tenías.";

using Outcome = std::shared_ptr<std::promise<Reply>>;

// What only one running copy holds on the desktop: the launches of the
// program, the global shortcuts' keys and the tray item. A restart lets go of
// them before the new copy starts, so it finds them free, and takes them back
// if this copy carries on.
struct DesktopHeld {
  bool tray = false;
};

DesktopHeld let_go_of_desktop(App& app) {
  app.services->shortcuts.release_keys();
  DesktopHeld held{.tray = app.host.remove_tray()};
  app.host.release_instance();
  return held;
}

void take_back_desktop(App& app, DesktopHeld held) {
  app.host.claim_instance();
  app.services->shortcuts.take_back_keys();
  if (held.tray) (void)show_tray(app.host);
}

// The new version did not start: the previous tree goes back in place, this
// copy goes on running and the restart answers the failure.
void give_up_new_version(App& app, const std::filesystem::path& tree, updater::TrialWatch& watch, DesktopHeld held,
                         const Outcome& outcome) {
  auto back = updater::roll_back(tree);
  watch.release();
  take_back_desktop(app, held);
  outcome->set_value(Reply::error(back ? std::string(kNewVersionFailed) : back.error()));
}

// After an update this copy watches the new program until it has shown its
// page (it then ends the trial and removes the previous tree) and quits; when
// the new one ends or hangs before that, it gives the new version up.
void wait_for_new_version(App& app, const std::filesystem::path& tree, pid_t pid,
                          std::shared_ptr<updater::TrialWatch> watch, DesktopHeld held, Outcome outcome) {
  const auto since = std::chrono::steady_clock::now();
  app.host.every(std::chrono::milliseconds(250), [&app, tree, pid, since, watch, held, outcome] {
    auto confirmed = [&] {
      if (updater::on_trial(tree, *watch)) return false;
      outcome->set_value(Reply::value());
      app.host.exit(0);
      return true;
    };
    if (confirmed()) return false;
    int status = 0;
    const bool ended = ::waitpid(pid, &status, WNOHANG) == pid;
    if (!ended && std::chrono::steady_clock::now() - since < kNewVersionStart) return true;
    if (!ended) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    }
    // It may have confirmed between the look above and its end.
    if (!confirmed()) give_up_new_version(app, tree, *watch, held, outcome);
    return false;
  });
}

// Main thread: starts the new copy and, unless it has an update to watch over, quits.
void restart_now(App& app, Outcome outcome) {
  // After an update the running file is gone: the new program stands in the same tree.
  auto installed = app.services->updater.take_installed();
  const std::filesystem::path exe = installed ? installed->program : std::filesystem::path(executable_path());
  const DesktopHeld held = let_go_of_desktop(app);
  auto started = updater::relaunch(exe, app.host.launch_args(), installed ? &installed->watch : nullptr);
  if (installed && installed->watch.held()) {
    auto watch = std::make_shared<updater::TrialWatch>(std::move(installed->watch));
    if (started)
      wait_for_new_version(app, exe.parent_path(), *started, std::move(watch), held, std::move(outcome));
    else
      give_up_new_version(app, exe.parent_path(), *watch, held, outcome);
    return;
  }
  if (!started) {
    take_back_desktop(app, held);
    outcome->set_value(Reply::error(started.error()));
    return;
  }
  outcome->set_value(Reply::value());
  app.host.exit(0);
}

}  // namespace

Reply app_version(App&, const Call&) { return Reply::value(std::string(build::version)); }

// Runs on a blocking-task thread: the restart runs on the main loop while this
// waits for its outcome, which after an update comes once the new copy has
// started or has been given up.
Reply process_restart(App& app, const Call&) {
  auto outcome = std::make_shared<std::promise<Reply>>();
  auto answer = outcome->get_future();
  if (!app.host.post_main([&app, outcome] { restart_now(app, outcome); }))
    return Reply::error("No se pudo reiniciar Brisel");
  return answer.get();
}

Reply event_emit(App& app, const Call& call) {
  ArgReader r(call);
  auto event = r.text("event");
  auto payload = r.optional("payload", decode::any);
  if (auto e = r.failure()) return *e;
  if (!valid_event_name(event)) return Reply::error("nombre de evento inválido");
  app.host.emit(event, payload.value_or(Json()));
  return Reply::value();
}

Reply open_url(App&, const Call& call) {
  ArgReader r(call);
  auto url = r.text("url");
  if (auto e = r.failure()) return *e;
  return brisel::open_url(url, launch_uri_with_system);
}

}  // namespace brisel::commands
