/*
 * Routes each page call to its handler. dispatch first asks the permissions about plug-in names,
 * then invoke_handler looks the name up in the command table and runs the handler either at once
 * or on the blocking pool. Both ways go through run_guarded, so a thrown exception becomes an
 * error Reply. The call's answer function is moved out only after the name is found, which lets
 * dispatch still use it to report an unknown command.
 */
#include "app/dispatcher.h"

#include <array>
#include <exception>
#include <string>
#include <unordered_map>
#include <utility>

#include "app/commands/ai.h"
#include "app/commands/autostart.h"
#include "app/commands/files.h"
#include "app/commands/oauth.h"
#include "app/commands/program.h"
#include "app/commands/shortcuts.h"
#include "app/commands/speech.h"
#include "app/commands/store.h"
#include "app/commands/tools.h"
#include "app/commands/updater.h"
#include "app/commands/voice.h"
#include "app/commands/window.h"
#include "config/capability.h"

namespace brisel {

namespace {

using enum RunMode;

// The mode in each row decides the thread: a Sync handler holds up the main thread until it
// returns, while an Async one runs on the pool and must not count on being on the main thread. The
// array lives as long as the program, so the span and the pointers handed out below stay valid.
constexpr std::array kCommands = std::to_array<CommandEntry>({
    {"ai_models", Async, commands::ai_models},
    {"ai_connect", Async, commands::ai_connect},
    {"ai_disconnect", Sync, commands::ai_disconnect},
    {"ai_warm", Async, commands::ai_warm},
    {"ai_complete", Async, commands::ai_complete},
    {"ai_transcribe", Async, commands::ai_transcribe},
    {"oauth_listen", Sync, commands::oauth_listen},
    {"oauth_exchange", Async, commands::oauth_exchange},
    {"oauth_confirm", Sync, commands::oauth_confirm},
    {"oauth_refresh", Async, commands::oauth_refresh},
    {"oauth_has_session", Sync, commands::oauth_has_session},
    {"oauth_signout", Async, commands::oauth_signout},
    {"vosk_status", Sync, commands::vosk_status},
    {"vosk_install", Async, commands::vosk_install},
    {"vosk_preload", Async, commands::vosk_preload},
    {"vosk_recognize", Async, commands::vosk_recognize},
    {"voices_status", Sync, commands::voices_status},
    {"voices_install", Async, commands::voices_install},
    {"voices_remove", Async, commands::voices_remove},
    {"voices_preload", Async, commands::voices_preload},
    {"voices_speak", Async, commands::voices_speak},
    {"tts", Async, commands::tts},
    {"speech_listen", Async, commands::speech_listen},
    {"speech_cancel", Sync, commands::speech_cancel},
    {"speech_status", Async, commands::speech_status},
    {"audio_outputs", Sync, commands::audio_outputs},
    {"open_system_settings", Sync, commands::open_system_settings},
    {"list_monitors", Sync, commands::list_monitors},
    {"set_panel_layout", Sync, commands::set_panel_layout},
    {"set_panel_on_top", Sync, commands::set_panel_on_top},
    {"set_panel_visible", Sync, commands::set_panel_visible},
    {"set_centered_window", Sync, commands::set_centered_window},
    {"set_glass", Sync, commands::set_glass},
    {"show_quick_window", Sync, commands::show_quick_window},
    {"hide_quick_window", Sync, commands::hide_quick_window},
    {"show_popup", Sync, commands::show_popup},
    {"resize_popup", Sync, commands::resize_popup},
    {"hide_popup", Sync, commands::hide_popup},
    {"show_toasts", Sync, commands::show_toasts},
    {"hide_toasts", Sync, commands::hide_toasts},
    {"show_island", Sync, commands::show_island},
    {"hide_island", Sync, commands::hide_island},
    {"island_hit_areas", Sync, commands::island_hit_areas},
    {"island_watch_edge", Sync, commands::island_watch_edge},
    {"set_visible_parts", Sync, commands::set_visible_parts},
    {"list_apps", Async, commands::list_apps},
    {"open_app", Async, commands::open_app},
    {"organize_preview", Sync, commands::organize_preview},
    {"organize_apply", Sync, commands::organize_apply},
    {"organize_undo", Sync, commands::organize_undo},
    {"take_deep_link", Sync, commands::take_deep_link},
    {"quit_app", Sync, commands::quit_app},
    {"save_download", Sync, commands::save_download},
    {"pick_import_file", Async, commands::pick_import_file},
    // The shell's plug-ins, by their full names.
    {"plugin:store|load", Sync, commands::store_load},
    {"plugin:store|get", Sync, commands::store_get},
    {"plugin:store|set", Sync, commands::store_set},
    {"plugin:store|save", Sync, commands::store_save},
    {"plugin:autostart|enable", Sync, commands::autostart_enable},
    {"plugin:autostart|disable", Sync, commands::autostart_disable},
    {"plugin:autostart|is_enabled", Sync, commands::autostart_is_enabled},
    {"plugin:global-shortcut|register", Sync, commands::shortcut_register},
    {"plugin:global-shortcut|unregister", Sync, commands::shortcut_unregister},
    {"plugin:global-shortcut|unregister_all", Sync, commands::shortcut_unregister_all},
    {"plugin:global-shortcut|is_registered", Sync, commands::shortcut_is_registered},
    {"plugin:opener|open_url", Sync, commands::open_url},
    {"plugin:app|version", Sync, commands::app_version},
    {"plugin:process|restart", Async, commands::process_restart},
    {"plugin:event|emit", Sync, commands::event_emit},
    {"plugin:updater|check", Async, commands::updater_check},
    {"plugin:updater|download", Async, commands::updater_download},
    {"plugin:updater|install", Async, commands::updater_install},
    {"plugin:updater|download_and_install", Async, commands::updater_download_and_install},
});

// Looks the name up in an index of the table and returns the row itself, or null for an unknown
// name. The match is exact, so "Quit_app" does not find "quit_app".
const CommandEntry* find_command(std::string_view name) {
  // Built on the first lookup and kept; the language makes this initialisation happen once even if
  // several threads arrive together.
  static const auto by_name = [] {
    std::unordered_map<std::string_view, const CommandEntry*> map;
    // Keys and values both point into the table, so nothing is copied. Were a name listed twice,
    // emplace would keep the first row.
    for (const CommandEntry& entry : kCommands) map.emplace(entry.name, &entry);
    return map;
  }();
  auto it = by_name.find(name);
  return it == by_name.end() ? nullptr : it->second;
}

// Commands answer failures as values; this only keeps an unexpected exception
// (an allocation failure, say) from crossing into the shell.
Reply run_guarded(CommandFn run, App& app, const Call& call) {
  try {
    return run(app, call);
  } catch (const std::exception& e) {
    // The exception's own text becomes the error the page receives.
    return Reply::error(e.what());
  } catch (...) {
    // Something thrown that is not a std::exception carries no text to read, so the command's name
    // is put in the message instead.
    return Reply::error(call.command + ": error inesperado");
  }
}

}  // namespace

std::span<const CommandEntry> command_table() { return kCommands; }

bool invoke_handler(App& app, Call& call) {
  const CommandEntry* entry = find_command(call.command);
  // Nothing in the call has been touched at this point, so the caller can still answer it.
  if (!entry) return false;

  // Taken out before the call is moved into the pool task below: the answer travels separately
  // from the arguments, and the caller's copy is left empty so it cannot be used a second time.
  Answer answer = std::exchange(call.answer, nullptr);
  // A caller may want no answer; an empty function would throw when called, so one that does
  // nothing takes its place.
  if (!answer) answer = [](Reply) {};
  if (entry->mode == RunMode::Sync) {
    answer(run_guarded(entry->run, app, call));
    return true;
  }
  // The task owns the moved call, since the caller's object may be gone by the time it runs. App
  // is captured by reference and must outlive the task. The handler's Reply is what the host
  // passes to the answer.
  app.host.spawn_blocking(
      [&app, run = entry->run, task_call = std::move(call)] { return run_guarded(run, app, task_call); },
      std::move(answer));
  // True means the call was accepted, not that it has succeeded or even finished.
  return true;
}

void dispatch(App& app, Call& call) {
  if (call.command.starts_with("plugin:")) {
    // Asked before the lookup, so a refused plug-in name gets the refusal whether or not the table
    // has it. The window matters too: the same command can be allowed for one and refused for
    // another.
    if (auto refusal = check_plugin_call(call.command, call.window)) {
      if (call.answer) call.answer(Reply::error(*refusal));
      return;
    }
  }
  if (invoke_handler(app, call)) return;
  // Reached only when the name was not in the table, with the answer still in place. A call named
  // "foo" gets "Command foo not found".
  if (call.answer) call.answer(Reply::error("Command " + call.command + " not found"));
}

}  // namespace brisel
