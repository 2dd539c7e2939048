#include "app/commands/program.h"

#include <cctype>
#include <filesystem>

#include "app/services.h"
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

}  // namespace

Reply app_version(App&, const Call&) { return Reply::value(std::string(build::version)); }

Reply process_restart(App& app, const Call&) {
  // After an update the running file is gone: the new program stands in the same tree.
  auto installed = app.services->updater.installed();
  const std::filesystem::path exe = installed ? *installed : std::filesystem::path(executable_path());
  app.host.release_instance();
  if (auto started = updater::relaunch(exe, app.host.launch_args()); !started) {
    app.host.claim_instance();
    return Reply::error(started.error());
  }
  app.host.exit(0);
  return Reply::value();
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
