// The program's front door.
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "lib/app.h"
#include "lib/startup.h"
#include "shell/config/app_config.h"
#include "shell/gtk/shell.h"
#include "speech/sources.h"

namespace brisel {
namespace {

std::vector<std::string> g_args;

[[noreturn]] void fail_start(const std::string& error) {
  std::fprintf(stderr, "no se pudo iniciar Brisel: %s\n", error.c_str());
  std::exit(101);
}

[[noreturn]] void run_app() {
  ShellOptions options{.args = g_args, .automation = false};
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

  if (!gtk_init_check(nullptr, nullptr)) fail_start("no hay una pantalla disponible");
  GtkShell shell(std::move(*config), std::move(options));
  if (!shell.claim_instance()) std::exit(0);  // the running copy takes over

  App app(shell);
  if (auto built = shell.build(app); !built) fail_start(built.error());

  shell.post_main([&app] {
    if (auto ready = setup_app(app); !ready) {
      std::fprintf(stderr, "Brisel: falló la puesta en marcha: %s\n", ready.error().c_str());
      std::exit(101);
    }
  });
  shell.end_process(shell.run());
}

}  // namespace
}  // namespace brisel

// app_entry
int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) brisel::g_args.emplace_back(argv[i]);
  brisel::run_app();
}
