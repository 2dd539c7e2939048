// The program's front door.
#include <gtk/gtk.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/startup.h"
#include "app/commands/oauth.h"
#include "oauth/test_settings.h"
#include "config/app_config.h"
#include "config/csp.h"
#include "platform/linux/shell.h"
#include "speech/sources.h"
#include "ipc/result.h"

namespace brisel {
namespace {

std::vector<std::string> g_args;

[[noreturn]] void fail_start(const std::string& error) {
  std::fprintf(stderr, "no se pudo iniciar Brisel: %s\n", error.c_str());
  std::exit(101);
}

[[noreturn]] void run_app() {
  ShellOptions options{.args = g_args, .automation = false, .page_test_settings = {}};
#ifdef BRISEL_AUTOMATION
  // WebKitWebDriver starts the program with this flag; release builds never read it.
  std::erase_if(options.args, [&](const std::string& a) { return a == "--automation" && (options.automation = true); });
  // Tests point the speech installs at their own server and packages.
  if (const char* sources = std::getenv("BRISEL_TEST_SPEECH_SOURCES"); options.automation && sources)
    if (auto used = speech::use_test_sources(sources); !used) fail_start(used.error());
#endif

  std::optional<AppConfig> config;
  if (auto built = run_on_config_thread([&] { config = build_config(); }); !built || !config) {
    std::fprintf(stderr, "Brisel: no se pudo armar la configuración: %s\n",
                 built ? "sin resultado" : built.error().c_str());
    std::exit(101);
  }

#ifdef BRISEL_AUTOMATION
  // A test run may put a fake Google on this computer in place of the real one.
  if (auto google = oauth::google_test_settings_from_env(); google && options.automation) {
    commands::use_google_endpoints({google->origin + "/token", google->origin + "/revoke"});
    config->content_security_policy = with_connect_source(config->content_security_policy, google->origin);
    options.page_test_settings = google->page_view().dump();
  }
#endif

  if (!gtk_init_check(nullptr, nullptr)) fail_start("no hay una pantalla disponible");
  GtkShell shell(std::move(*config), std::move(options));
  if (!shell.claim_instance()) std::exit(0);  // the running copy takes over

  App app(shell);
  if (auto built = shell.build(app); !built) fail_start(built.error());

  auto check = [](Result<void> ready) {
    if (ready) return;
    std::fprintf(stderr, "Brisel: falló la puesta en marcha: %s\n", ready.error().c_str());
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
  for (int i = 1; i < argc; ++i) brisel::g_args.emplace_back(argv[i]);
  brisel::run_app();
}
