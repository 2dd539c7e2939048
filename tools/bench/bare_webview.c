// The floor the benchmark compares Brisel against: the least a WebKitGTK
// program does to show five windows of a trivial page over a custom scheme.
// Five related views share one web process; the first window is shown at
// once, the other four are realized and hidden, as Brisel's are.
//
//   bare_webview [--automation] [--compositing=default|on|off]
//
// --automation lets WebKitWebDriver drive the views (the benchmark reads the
// page's clock through it, as it does Brisel's). Each page answers to
// window.__BRISEL_INTERNALS__.invoke(command) with null over a script message
// handler with reply, so the round trip is measured the same way too.
#include <gtk/gtk.h>
#include <string.h>
#include <webkit2/webkit2.h>

// Each label serves three times: as window title, as window role and as the path of the page's
// address. The order matters, because index 0 is the view the others are related to and the one
// window that is shown.
static const char *const kLabels[] = {"main", "quick", "popup", "island", "toasts"};
enum { kWindows = 5 };

// Both %s take the window's label, so a literal percent sign added here must be doubled. The
// script's invoke expects the reply to be JSON text: an object with an err key makes the promise
// reject, otherwise its ok value is the result.
static const char kPageHead[] =
    "<!doctype html><html lang=\"es\" data-window=\"%s\"><head><meta charset=\"utf-8\"><title>bare</title>"
    "<style>body{font:16px sans-serif;margin:24px;background:#f4f4f6;color:#222}</style></head>"
    "<body><h1>Ventana %s</h1><p>Una página mínima.</p><script>"
    "performance.mark('brisel:boot');"
    "const handler = window.webkit.messageHandlers.bench;"
    "Object.defineProperty(window, '__BRISEL_INTERNALS__', {value: Object.freeze({"
    "  invoke(command, args) {"
    "    return handler.postMessage({command: String(command), args: args ?? {}}).then((reply) => {"
    "      const answer = JSON.parse(reply); if ('err' in answer) throw answer.err; return answer.ok; });"
    "  }})});"
    "</script></body></html>";

static GtkWidget *g_windows[kWindows];
static WebKitWebView *g_views[kWindows];

// The label is the path without its slash: "/quick" gives "quick", while a missing path or a bare
// "/" gives "main".
static void on_scheme_request(WebKitURISchemeRequest *request, gpointer data) {
  (void)data;
  const char *path = webkit_uri_scheme_request_get_path(request);
  const char *label = path && path[0] == '/' && path[1] ? path + 1 : "main";
  gchar *page = g_strdup_printf(kPageHead, label, label);
  // The length is in bytes, not characters; the accented letters in the page take two bytes each
  // in UTF-8.
  gsize size = strlen(page);
  // The stream takes over the page text and releases it with g_free, so it must not be freed here.
  GInputStream *stream = g_memory_input_stream_new_from_data(page, (gssize)size, g_free);
  webkit_uri_scheme_request_finish(request, stream, (gint64)size, "text/html; charset=utf-8");
  g_object_unref(stream);
}

// Answers at once without reading the command, which leaves only the cost of the round trip. TRUE
// tells WebKit that the reply is dealt with.
static gboolean on_message(WebKitUserContentManager *manager, JSCValue *value, WebKitScriptMessageReply *reply,
                           gpointer data) {
  (void)manager;
  (void)data;
  // The answer is built in the context the message came from. It is a string holding JSON, not an
  // object, because the page runs JSON.parse on it.
  JSCValue *answer = jsc_value_new_string(jsc_value_get_context(value), "{\"ok\":null}");
  webkit_script_message_reply_return_value(reply, answer);
  g_object_unref(answer);
  return TRUE;
}

// Hands the driver the existing main view instead of making a new one, so a session measures the
// windows already open.
static WebKitWebView *on_automation_create_view(WebKitAutomationSession *session, gpointer data) {
  (void)session;
  (void)data;
  return g_views[0];
}

static void on_automation_started(WebKitWebContext *context, WebKitAutomationSession *session, gpointer data) {
  (void)context;
  WebKitApplicationInfo *info = webkit_application_info_new();
  webkit_application_info_set_name(info, "bare");
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_view), data);
}

int main(int argc, char **argv) {
  gboolean automation = FALSE;
  const char *compositing = "default";
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "--automation") == 0)
      automation = TRUE;
    else if (g_str_has_prefix(argv[i], "--compositing="))
      compositing = argv[i] + strlen("--compositing=");
    else {
      g_printerr("usage: %s [--automation] [--compositing=default|on|off]\n", argv[0]);
      return 2;
    }
  }
  // Arguments are checked before this, so a usage error returns 2 even without a display.
  gtk_init(NULL, NULL);

  WebKitWebContext *context = webkit_web_context_new();
  webkit_web_context_register_uri_scheme(context, "bench", on_scheme_request, NULL, NULL);
  WebKitSecurityManager *security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "bench");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "bench");
  if (automation) {
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), NULL);
  }

  WebKitSettings *settings = webkit_settings_new();
  // Any value other than "off" and "on" leaves the policy the settings object starts with.
  if (strcmp(compositing, "off") == 0)
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  else if (strcmp(compositing, "on") == 0)
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS);

  for (int i = 0; i < kWindows; ++i) {
    WebKitUserContentManager *manager = webkit_user_content_manager_new();
    webkit_user_content_manager_register_script_message_handler_with_reply(manager, "bench", NULL);
    g_signal_connect(manager, "script-message-with-reply-received::bench", G_CALLBACK(on_message), NULL);
    // The first view fixes the context; the rest get it, and the web process, through
    // related-view, so index 0 must be created first.
    g_views[i] = i == 0 ? WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                                       "user-content-manager", manager, "settings", settings,
                                                       "is-controlled-by-automation", automation, NULL))
                        : WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", g_views[0],
                                                       "user-content-manager", manager, "settings", settings, NULL));
    g_object_unref(manager);

    g_windows[i] = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(g_windows[i]), kLabels[i]);
    gtk_window_set_role(GTK_WINDOW(g_windows[i]), kLabels[i]);
    gtk_window_set_default_size(GTK_WINDOW(g_windows[i]), 400, 300);
    gtk_container_add(GTK_CONTAINER(g_windows[i]), GTK_WIDGET(g_views[i]));
    // Showing a window does not show its child, so the view needs its own call.
    gtk_widget_show(GTK_WIDGET(g_views[i]));
    // Closing any one of the five windows ends the main loop.
    g_signal_connect(g_windows[i], "destroy", G_CALLBACK(gtk_main_quit), NULL);
    // Realizing creates the native window without mapping it, so the four hidden windows have one
    // too.
    gtk_widget_realize(g_windows[i]);

    gchar *uri = g_strdup_printf("bench://localhost/%s", kLabels[i]);
    webkit_web_view_load_uri(g_views[i], uri);
    g_free(uri);
  }
  gtk_widget_show(g_windows[0]);
  gtk_main();
  return 0;
}
