/*
 * Answers the page's plug-in calls. route first asks for permission, then splits the command at
 * the bar and hands it to the object that serves that plug-in. Most commands return a Reply from
 * run, which route sends at once; the updater instead receives the answer callback itself.
 * Restarting draws on both the updater, for the path to start, and the shell, for the instance
 * lock and the exit.
 */
#include "platform/linux/plugins.h"

#include <unistd.h>

#include <cstdlib>

#include "build_settings.h"
#include "platform/paths.h"
#include "config/capability.h"
#include "platform/linux/global_shortcuts.h"
#include "platform/linux/shell.h"
#include "platform/autostart.h"
#include "platform/opener.h"
#include "store/store_files.h"
#include "app/commands/updater.h"
#include "updater/install.h"

namespace brisel {

namespace {

// Follows the kernel's link to the running program. If the link cannot be read, the bare program
// name is used.
std::string executable_path() {
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("brisel") : path.string();
}

bool valid_event_name(const std::string& name) {
  if (name.empty() || name.size() > 128) return false;
  // The cast matters: std::isalnum is undefined for negative values, which a plain char can hold
  // for bytes outside ASCII.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '/' || c == ':' || c == '_')) return false;
  return true;
}

updater::UpdaterSettings updater_settings() {
  updater::UpdaterSettings settings{
      .endpoints = {build::update_endpoints.begin(), build::update_endpoints.end()},
      .pubkey = std::string(build::updater_pubkey),
      .current_version = std::string(build::version),
      .executable = executable_path(),
  };
#ifdef BRISEL_AUTOMATION
  // Test builds only: the real-program tests serve their own manifest, signed with their own key.
  const char* endpoint = std::getenv("BRISEL_TEST_UPDATE_ENDPOINT");
  const char* pubkey = std::getenv("BRISEL_TEST_UPDATER_PUBKEY");
  // Both variables must be set. One alone changes nothing, so a manifest address is not paired
  // with a key that belongs to another.
  if (endpoint && pubkey) {
    settings.endpoints = {endpoint};
    settings.pubkey = pubkey;
  }
#endif
  return settings;
}

}  // namespace

Plugins::Plugins(GtkShell& shell)
    : shell_(shell),
      store_(std::make_unique<StoreFiles>(app_data_dir())),
      autostart_(std::make_unique<Autostart>(config_home() / "autostart", executable_path())),
      shortcuts_(std::make_unique<GlobalShortcuts>(shell)),
      updater_(std::make_unique<UpdaterPlugin>(shell, updater_settings())) {}

// Defined here because the header only forward-declares the plug-in classes, and unique_ptr needs
// the complete types to delete them.
Plugins::~Plugins() = default;

void Plugins::route(Call& call) {
  if (auto refusal = check_plugin_call(call.command, call.window)) {
    call.answer(Reply::error(*refusal));
    return;
  }
  // "plugin:app|version" leaves "app|version", with the bar at 3, so the plug-in is "app" and the
  // command "version". Without a bar, npos + 1 wraps to 0 and both parts are the whole rest.
  std::string_view rest = std::string_view(call.command).substr(std::string_view("plugin:").size());
  auto bar = rest.find('|');
  if (rest.substr(0, bar) == "updater") {
    // The callback is moved away here, so call.answer must not be used afterwards.
    updater_->command(rest.substr(bar + 1), call.args, std::move(call.answer));
    return;
  }
  call.answer(run(rest.substr(0, bar), rest.substr(bar + 1), call));
}

Reply Plugins::run(std::string_view plugin, std::string_view command, const Call& call) {
  if (plugin == "store") return store_->command(command, call.args);
  if (plugin == "autostart") return autostart_->command(command, call.args);
  if (plugin == "global-shortcut") return shortcuts_->command(command, call.args, call.window);
  if (plugin == "opener" && command == "open_url") return open_url(call.args, launch_uri_with_system);
  if (plugin == "app" && command == "version") return Reply::value(std::string(build::version));
  if (plugin == "process" && command == "restart") return restart();
  if (plugin == "event" && command == "emit") {
    const Json& event = call.args.value("event", Json());
    // The type is tested first, since get would throw on anything but a string. A missing event
    // arrives as null and is refused here too.
    if (!event.is_string() || !valid_event_name(event.get<std::string>()))
      return Reply::error("nombre de evento inválido");
    shell_.emit(event.get<std::string>(), call.args.value("payload", Json()));
    return Reply::value();
  }
  return Reply::error("Command " + call.command + " not found");
}

// Starts a fresh copy of the program and ends this one. The instance lock is
// given up first, or the new copy would hand itself back to this one.
Reply Plugins::restart() {
  // After an update the running file is gone: the new program stands in the same tree.
  auto installed = updater_->installed();
  const std::filesystem::path exe = installed ? *installed : std::filesystem::path(executable_path());
  shell_.release_instance();
  if (auto started = updater::relaunch(exe, shell_.launch_args()); !started) {
    // The launch failed and this copy keeps running, so it takes the lock back.
    shell_.claim_instance();
    return Reply::error(started.error());
  }
  // Inside the main loop this only asks the loop to quit and returns, so the reply below still
  // goes back to route.
  shell_.exit(0);
  return Reply::value();
}

}  // namespace brisel
