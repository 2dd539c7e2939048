#include "platform/linux/web_bridge.h"

#include <memory>
#include <string>

#include "config/assets.h"
#include "config/capability.h"
#include "config/permissions.h"
#include "config/windows.h"
#include "ipc/args.h"
#include "ipc/host_script.h"
#include "platform/linux/context_menu.h"
#include "platform/linux/shell.h"
#include "platform/opener.h"

asm(".section .rodata\nbrisel_host_script:\n.incbin \"" BRISEL_HOST_SCRIPT "\"\n.byte 0\n.previous\n");
extern "C" const char brisel_host_script[];

namespace brisel {

namespace {

constexpr const char* kHandlerName = "brisel";

std::string origin_prefix() { return std::string(GtkShell::kOrigin) + "/"; }

bool from_app_origin(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  return uri && std::string_view(uri).starts_with(origin_prefix());
}

// ---- the app scheme -------------------------------------------------------

void finish_not_found(WebKitURISchemeRequest* request) {
  static const char kBody[] = "No encontrado";
  GInputStream* stream = g_memory_input_stream_new_from_data(kBody, sizeof kBody - 1, nullptr);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, sizeof kBody - 1);
  webkit_uri_scheme_response_set_status(response, 404, "Not Found");
  webkit_uri_scheme_response_set_content_type(response, "text/plain; charset=utf-8");
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
  auto* shell = static_cast<GtkShell*>(data);
  // Only the app's own host; the query never takes part in the lookup.
  GUri* uri = g_uri_parse(webkit_uri_scheme_request_get_uri(request), G_URI_FLAGS_ENCODED, nullptr);
  bool own_host = uri && g_strcmp0(g_uri_get_host(uri), "localhost") == 0;
  std::string path = uri ? g_uri_get_path(uri) : "";
  if (uri) g_uri_unref(uri);
  if (path.empty() || path == "/") path = "/index.html";
  auto asset = own_host ? find_asset(path) : std::nullopt;
  if (!asset) {
    finish_not_found(request);
    return;
  }
  auto* bytes = new std::string(std::move(asset->bytes));
  GBytes* body = g_bytes_new_with_free_func(bytes->data(), bytes->size(),
                                            [](gpointer p) { delete static_cast<std::string*>(p); }, bytes);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(body);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(body)));
  webkit_uri_scheme_response_set_content_type(response, std::string(asset->mime).c_str());
  // The header set replaces the response's own headers, content type included.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", std::string(asset->mime).c_str());
  if (asset->mime.starts_with("text/html"))
    soup_message_headers_append(headers, "Content-Security-Policy", shell->config().content_security_policy.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(body);
}

// ---- navigation -----------------------------------------------------------

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  std::string uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    // Web, mail and telephone links meant for a new window go to the system.
    if (opener_url_allowed(uri)) (void)launch_uri_with_system(uri);
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (uri.starts_with(origin_prefix())) {
    webkit_policy_decision_use(decision);
  } else {
    webkit_policy_decision_ignore(decision);
  }
  return TRUE;
}

// ---- permissions ----------------------------------------------------------

gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request, gpointer) {
  PermissionAsk ask = PermissionAsk::Other;
  if (WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) {
    auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
    ask = media_ask(webkit_user_media_permission_is_for_audio_device(media),
                    webkit_user_media_permission_is_for_video_device(media),
                    webkit_user_media_permission_is_for_display_device(media));
  } else if (WEBKIT_IS_DEVICE_INFO_PERMISSION_REQUEST(request)) {
    ask = PermissionAsk::DeviceNames;
  }
  const char* uri = webkit_web_view_get_uri(view);
  if (permission_granted(uri ? uri : "", GtkShell::kOrigin, ask))
    webkit_permission_request_allow(request);
  else
    webkit_permission_request_deny(request);
  return TRUE;
}

// ---- calls from the page ---------------------------------------------------

// Holds the page's pending promise; answers it exactly once, also when the
// call is dropped without an answer.
class PendingReply {
 public:
  PendingReply(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)), context_(JSC_CONTEXT(g_object_ref(context))) {}
  ~PendingReply() {
    if (reply_) send(Reply::error("la llamada terminó sin respuesta"));
    g_object_unref(context_);
  }
  void send(const Reply& reply) {
    if (!reply_) return;
    JSCValue* value = nullptr;
    if (auto* bytes = std::get_if<Bytes>(&reply.body)) {
      auto* copy = new Bytes(*bytes);
      value = jsc_value_new_array_buffer(context_, copy->data(), copy->size(),
                                         [](gpointer p) { delete static_cast<Bytes*>(p); }, copy);
    } else {
      OrderedJson envelope =
          reply.is_error() ? OrderedJson{{"err", reply.error_text()}} : OrderedJson{{"ok", reply.in_order()}};
      value = jsc_value_new_string(context_, to_text(envelope).c_str());
    }
    webkit_script_message_reply_return_value(reply_, value);
    g_object_unref(value);
    webkit_script_message_reply_unref(reply_);
    reply_ = nullptr;
  }

 private:
  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
};

struct HandlerData {
  GtkShell* shell;
  ShellWindow* window;
};

// The longest call the page may send, as JSON text; byte buffers travel in
// Base64, so this leaves room for the largest one.
constexpr std::size_t kMaxCallBytes = 48u << 20;
// Calls at least this long are read on a worker thread, not on the main one.
constexpr std::size_t kLargeCallBytes = 256u << 10;

// Hands a read call to the program; on the main thread.
void route_call(const HandlerData& handler, const std::shared_ptr<PendingReply>& pending, Json message) {
  if (!message.is_object() || !message.contains("command") || !message["command"].is_string()) {
    pending->send(Reply::error("mensaje inválido"));
    return;
  }
  Call call;
  call.command = message["command"].get<std::string>();
  call.window = handler.window->label;
  if (message.contains("bytes")) {
    call.raw = decode::bytes(message["bytes"]).value_or(Bytes{});
  } else if (message.contains("args") && !message["args"].is_null()) {
    call.args = std::move(message["args"]);
  }
  call.answer = [pending](Reply r) { pending->send(r); };

  handler.shell->handlers().call(call);
}

gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                           gpointer data) {
  const HandlerData handler = *static_cast<HandlerData*>(data);
  auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(value));
  if (!from_app_origin(handler.window->view)) {
    pending->send(Reply::error("origen no permitido"));
    return TRUE;
  }
  char* json = jsc_value_to_json(value, 0);
  std::string text = json ? json : "";
  g_free(json);
  if (text.size() > kMaxCallBytes) {
    pending->send(Reply::error("La llamada supera el tamaño permitido (" + std::to_string(kMaxCallBytes >> 20) +
                               " MB)"));
    return TRUE;
  }
  if (text.size() < kLargeCallBytes) {
    route_call(handler, pending, parse_json(text).value_or(Json()));
    return TRUE;
  }
  handler.shell->spawn_blocking(
      [text = std::move(text)] {
        auto parsed = parse_json(text);
        return parsed ? Reply::value(std::move(*parsed)) : Reply::value(Json());
      },
      [handler, pending](Reply read) { route_call(handler, pending, std::get<Json>(std::move(read.body))); });
  return TRUE;
}

void install_host_script(GtkShell& shell, ShellWindow& window, WebKitUserContentManager* manager) {
  std::string source = host_script_source(brisel_host_script, gdk_screen_is_composited(gdk_screen_get_default()),
                                          shell.page_test_settings());
  WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, kHandlerName, nullptr);
  g_signal_connect_data(manager, "script-message-with-reply-received::brisel", G_CALLBACK(on_script_message),
                        new HandlerData{&shell, &window},
                        [](gpointer d, GClosure*) { delete static_cast<HandlerData*>(d); }, GConnectFlags(0));
}

}  // namespace

WebKitSettings* WebBridge::new_settings(bool automation) {
  WebKitSettings* s = webkit_settings_new();
  // Accelerated compositing stays at WebKit's default. Without it WebKitGTK
  // keeps the view's pixels in a store of its own and blends each update of a
  // transparent page over what the store held, so text that moves leaves its
  // old pixels behind (e2e-app/repaint.test.mjs). The window's visual and how
  // the window is cleared play no part: the view copies its store over them.
  webkit_settings_set_enable_developer_extras(s, automation);
  webkit_settings_set_enable_back_forward_navigation_gestures(s, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(s, FALSE);
  webkit_settings_set_enable_page_cache(s, FALSE);
  // Spoken orders are recorded in the page; answers and tones play there.
  webkit_settings_set_enable_media_stream(s, TRUE);
  webkit_settings_set_enable_webaudio(s, TRUE);
  webkit_settings_set_enable_media(s, TRUE);
  // The main window keeps its timers (reminders, ticker, sync) while hidden.
  WebKitFeatureList* features = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
    WebKitFeature* f = webkit_feature_list_get(features, i);
    std::string_view id = webkit_feature_get_identifier(f);
    if (id == "HiddenPageDOMTimerThrottling" || id == "HiddenPageDOMTimerThrottlingAutoIncreases" ||
        id == "PageVisibilityBasedProcessSuppression" || id == "DOMTimersThrottling")
      webkit_settings_set_feature_enabled(s, f, FALSE);
    // Damage propagation (PropagateDamagingInformation and
    // UseDamagingInformationForCompositing) stays at its default, off: with it
    // on, the windows showed their first frame and then no change of their
    // page, with or without a compositing manager (e2e-app/drawn.test.mjs).
  }
  webkit_feature_list_unref(features);
  return s;
}

namespace {

// ---- automation (test builds only) ------------------------------------------

WebKitWebView* on_automation_create_view(WebKitAutomationSession*, gpointer data) {
  auto* shell = static_cast<GtkShell*>(data);
  ShellWindow* main = shell->find(window_label::main);
  return main ? main->view : nullptr;
}

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "Brisel");
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_view), data);
}

}  // namespace

void WebBridge::register_scheme(GtkShell& shell, WebKitWebContext* context) {
  std::string scheme(GtkShell::kScheme);
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), on_scheme_request, &shell, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

void WebBridge::allow_automation(GtkShell& shell, WebKitWebContext* context) {
  webkit_web_context_set_automation_allowed(context, TRUE);
  g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), &shell);
}

WebKitWebView* WebBridge::create_view(GtkShell& shell, ShellWindow& window, WebKitWebView* related) {
  WebKitUserContentManager* manager = webkit_user_content_manager_new();
  install_host_script(shell, window, manager);
  bool automation = shell.automation();
  GObject* object = related
      // A related view takes its web process, context and automation state from the first.
      ? G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", related, "user-content-manager", manager,
                              "settings", shell.view_settings(), nullptr))
      : G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", shell.context(), "user-content-manager",
                              manager, "settings", shell.view_settings(), "is-controlled-by-automation",
                              automation, nullptr));
  g_object_unref(manager);
  auto* view = WEBKIT_WEB_VIEW(object);
  GdkRGBA clear{0, 0, 0, 0};
  webkit_web_view_set_background_color(view, &clear);
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  g_signal_connect(view, "permission-request", G_CALLBACK(on_permission_request), nullptr);
  use_edit_menu(view);
  return view;
}

void WebBridge::deliver(ShellWindow& window, std::string_view event, const OrderedJson& payload) {
  // The payload travels as an argument, never as script text.
  GVariantDict args;
  g_variant_dict_init(&args, nullptr);
  g_variant_dict_insert(&args, "e", "s", std::string(event).c_str());
  g_variant_dict_insert(&args, "p", "s", to_text(payload).c_str());
  webkit_web_view_call_async_javascript_function(
      window.view, "const h = window.__BRISEL_INTERNALS__; if (h) h.dispatch(e, p);", -1,
      g_variant_dict_end(&args), nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace brisel
