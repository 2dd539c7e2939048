// The file chooser the page opens to import a copy: a GTK dialog over the
// panel, for JSON files.
#include <gtk/gtk.h>

#include "config/windows.h"
#include "platform/linux/shell.h"

namespace brisel {

namespace {

using Done = std::function<void(std::optional<std::string>)>;

void on_response(GtkDialog* dialog, gint response, gpointer data) {
  auto* done = static_cast<Done*>(data);
  std::optional<std::string> path;
  if (response == GTK_RESPONSE_ACCEPT) {
    if (gchar* file = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
      path = file;
      g_free(file);
    }
  }
  // Detach first: destroying the dialog must not answer a second time.
  g_signal_handlers_disconnect_by_data(dialog, data);
  gtk_widget_destroy(GTK_WIDGET(dialog));
  (*done)(std::move(path));
  delete done;
}

}  // namespace

void GtkShell::choose_file(std::string title, std::function<void(std::optional<std::string>)> done) {
  ShellWindow* main = find(window_label::main);
  GtkWidget* dialog = gtk_file_chooser_dialog_new(title.c_str(), main ? GTK_WINDOW(main->window) : nullptr,
                                                  GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancelar", GTK_RESPONSE_CANCEL,
                                                  "_Abrir", GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileFilter* filter = gtk_file_filter_new();
  gtk_file_filter_set_name(filter, "Copias de Brisel (JSON)");
  gtk_file_filter_add_pattern(filter, "*.json");
  gtk_file_filter_add_mime_type(filter, "application/json");
  gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), filter);
  gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  // The chooser's own "delete-event" answers GTK_RESPONSE_DELETE_EVENT through "response".
  g_signal_connect(dialog, "response", G_CALLBACK(on_response), new Done(std::move(done)));
  gtk_window_present(GTK_WINDOW(dialog));
}

}  // namespace brisel
