/*
 * Picks the settings program for a sound or microphone request and starts it. open_settings_pane
 * relies on settings_pane_command, which checks the target, then takes the first candidate whose
 * program is on PATH. The order of the candidates depends on the desktop session.
 */
#include "speech/system_voice/settings_panes.h"

#include <glib.h>

#include <cstdlib>

#include "platform/run_program.h"

namespace brisel {

namespace {

using Argv = std::vector<std::string>;

bool on_path(const std::string& program) {
  // GLib returns a newly allocated string or NULL, and g_free accepts both.
  gchar* found = g_find_program_in_path(program.c_str());
  g_free(found);
  return found != nullptr;
}

bool kde_session() {
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  // The variable can list several names, such as "ubuntu:KDE", so a substring is enough; unset
  // counts as not KDE.
  return desktop && std::string_view(desktop).find("KDE") != std::string_view::npos;
}

// The panels that can stand for a target, in the order they are tried.
std::vector<Argv> candidates(std::string_view target) {
  Argv gnome_sound{"gnome-control-center", "sound"};
  Argv kde_sound{"systemsettings", "kcm_pulseaudio"};
  Argv mixer{"pavucontrol"};
  if (target == "mic") {
    Argv gnome_privacy{"gnome-control-center", "privacy"};
    // On KDE the microphone tries systemsettings, then the GNOME privacy panel, then pavucontrol;
    // elsewhere the first two swap places.
    return kde_session() ? std::vector{kde_sound, gnome_privacy, mixer} : std::vector{gnome_privacy, kde_sound, mixer};
  }
  return kde_session() ? std::vector{kde_sound, gnome_sound, mixer} : std::vector{gnome_sound, kde_sound, mixer};
}

}  // namespace

Result<std::vector<std::string>> settings_pane_command(std::string_view target) {
  bool sound = target == "sound" || target == "recording" || target == "speech-lang";
  if (target == "speech") return std::unexpected(std::string("Linux no tiene ajustes de reconocimiento de voz del sistema"));
  if (!sound && target != "mic") return std::unexpected(std::string("Pantalla desconocida"));
  // Only the program is looked for, not the panel inside it.
  for (Argv& argv : candidates(target))
    if (on_path(argv.front())) return argv;
  return std::unexpected(std::string(target == "mic" ? "No encontré los ajustes de privacidad ni de sonido de este escritorio"
                                                     : "No encontré los ajustes de sonido de este escritorio"));
}

Result<void> open_settings_pane(std::string_view target) {
  auto argv = settings_pane_command(target);
  if (!argv) return std::unexpected(argv.error());
  return start_program({.argv = *argv, .stdin_text = std::nullopt, .env = {}});
}

}  // namespace brisel
