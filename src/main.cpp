// The program's front door.
#include <gtk/gtk.h>
#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ai/service_addresses.h"
#include "app/app.h"
#include "app/dispatcher.h"
#include "app/lifecycle.h"
#include "app/services.h"
#include "app/startup.h"
#include "app/windows/display_watch.h"
#include "build_settings.h"
#include "config/app_config.h"
#include "config/csp.h"
#include "ipc/result.h"
#include "net/key_store.h"
#include "oauth/session.h"
#include "oauth/test_settings.h"
#include "platform/linux/shell.h"
#include "platform/log.h"
#include "platform/painting.h"
#include "platform/paths.h"
#include "speech/download/sources.h"
#include "updater/install.h"

namespace brisel {
namespace {

std::vector<std::string> g_args;

[[noreturn]] void fail_start(const std::string& error) {
  log_line("no se pudo iniciar Brisel: " + error);
  std::exit(101);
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
  if (endpoint && pubkey) {
    settings.endpoints = {endpoint};
    settings.pubkey = pubkey;
  }
#endif
  return settings;
}

ServiceSettings service_settings(oauth::GoogleEndpoints google, speech::SpeechSources speech) {
  return {
      .data_dir = app_data_dir(),
      .autostart_dir = config_home() / "autostart",
      .executable = executable_path(),
      .updater = updater_settings(),
      .ai_http = {.connect_timeout = std::chrono::seconds(6),
                  .max_idle_per_origin = 4,
                  .user_agent = std::string(build::product_name) + "/" + std::string(build::version)},
      .ai = {.gemini = std::string(build::gemini_api_base),
             .anthropic = std::string(build::anthropic_api_base),
             .openai = std::string(build::openai_api_base)},
      .google = std::move(google),
      .speech = std::move(speech),
  };
}

// What the backend calls in the program.
ShellHandlers handlers_of(App& app) {
  return {
      .call = [&app](Call& call) { dispatch(app, call); },
      .window_event = [&app](std::string_view label, WindowEvent event) {
        return handle_window_event(app, label, event);
      },
      .second_instance = [&app](const std::vector<std::string>& args,
                                const std::string& cwd) { on_second_instance(app, args, cwd); },
      .tray_menu = [&app](std::string_view id) { handle_tray_menu_event(app, id); },
      .tray_icon = [&app](const TrayIconEvent& event) { handle_tray_icon_event(app, event); },
      .quit = [&app] { quit_application(app); },
      .displays_changed = [&app] { on_displays_changed(app); },
  };
}

// An update an earlier start left on trial is settled before anything else
// (see updater/trial.h): when the previous tree comes back, its program runs
// in place of this one. Answers the lock this start holds while it tries a
// new version.
updater::TrialWatch settle_update_trial() {
  const std::filesystem::path executable = executable_path();
  auto tree = updater::updatable_tree(executable);
  if (!tree) return {};
  auto settled = updater::settle_at_start(*tree, executable);
  if (settled.restart) {
    std::string program = settled.restart->string();
    std::vector<char*> argv{program.data()};
    for (std::string& a : g_args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    log_line("no se pudo iniciar " + program + ": " + std::strerror(errno));
  }
  return std::move(settled.watch);
}

[[noreturn]] void run_app() {
  updater::TrialWatch trial_watch = settle_update_trial();
  ShellOptions options{.args = g_args, .automation = false, .page_test_settings = {}};
  speech::SpeechSources speech_sources = speech::built_in_sources();
#ifdef BRISEL_AUTOMATION
  // WebKitWebDriver starts the program with this flag; release builds never read it.
  std::erase_if(options.args, [&](const std::string& a) { return a == "--automation" && (options.automation = true); });
  // Tests point the speech installs at their own server and packages.
  if (const char* sources = std::getenv("BRISEL_TEST_SPEECH_SOURCES"); options.automation && sources) {
    auto read = speech::read_test_sources(sources);
    if (!read) fail_start(read.error());
    speech_sources = std::move(*read);
  }
#endif

  std::optional<AppConfig> config;
  if (auto built = run_on_config_thread([&] { config = build_config(); }); !built || !config) {
    log_line(std::string("no se pudo armar la configuración: ") + (built ? "sin resultado" : built.error()));
    std::exit(101);
  }

  oauth::GoogleEndpoints google_endpoints = oauth::GoogleEndpoints::from_build();
#ifdef BRISEL_AUTOMATION
  // A test run may put a fake Google on this computer in place of the real one.
  if (auto google = oauth::google_test_settings_from_env(); google && options.automation) {
    google_endpoints = {google->origin + "/token", google->origin + "/revoke"};
    config->content_security_policy = with_connect_source(config->content_security_policy, google->origin);
    options.page_test_settings = google->page_view().dump();
  }
#endif

  // Placement, click-through, keep-above and key grabs are X11's: a Wayland
  // client cannot place its own windows. In a Wayland session Brisel runs on
  // Xwayland, unless the user picks a backend with GDK_BACKEND.
  if (!std::getenv("GDK_BACKEND")) gdk_set_allowed_backends("x11");
  if (!gtk_init_check(nullptr, nullptr)) fail_start("no hay una pantalla disponible");
  GtkShell shell(std::move(*config), std::move(options));
  if (!shell.claim_instance()) std::exit(0);  // the running copy takes over

  App app(shell);
  auto keychain = std::make_unique<net::SecretServiceKeyStore>(std::string(build::app_id));
  app.services = std::make_unique<Services>(shell, std::move(keychain),
                                            service_settings(std::move(google_endpoints), std::move(speech_sources)));
  app.services->updater.keep_watch(std::move(trial_watch));
  if (auto built = shell.build(handlers_of(app)); !built) fail_start(built.error());

  auto check = [](Result<void> ready) {
    if (ready) return;
    log_line("falló la puesta en marcha: " + ready.error());
    std::exit(101);
  };
  check(setup_app(app));
  shell.after_first_page([&app, check] {
    check(setup_background(app));
    // Start-up's garbage (the page's decompressed files, the configuration) goes back to the system.
    malloc_trim(0);
  });
  shell.end_process(shell.run());
}

}  // namespace
}  // namespace brisel

// app_entry
int main(int argc, char** argv) {
  // Each thread that allocates would get an allocation arena of its own; the
  // workers' allocations are small and short, so two arenas serve them all.
  mallopt(M_ARENA_MAX, 2);
  brisel::paint_on_processor_without_gpu();
  for (int i = 1; i < argc; ++i) brisel::g_args.emplace_back(argv[i]);
  brisel::run_app();
}
