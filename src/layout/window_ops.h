/*
 * Wraps the host's yes-or-no window calls so that a false answer becomes a Spanish error text. The
 * show, hide and focus wrappers differ only in the host call and the verb they pass to window_op.
 */
#pragma once
// The host's window operations as results, for commands that answer their failure.
#include <string>
#include <string_view>

#include "platform/host.h"

namespace brisel {

// `what` is a Spanish infinitive placed inside the sentence: "mostrar" with label "island" gives
// "No se pudo mostrar la ventana island".
inline Result<void> window_op(bool done, std::string_view what, std::string_view label) {
  if (done) return {};
  return std::unexpected("No se pudo " + std::string(what) + " la ventana " + std::string(label));
}

inline Result<void> show(Host& host, std::string_view label) {
  return window_op(host.show_window(label), "mostrar", label);
}
inline Result<void> hide(Host& host, std::string_view label) {
  return window_op(host.hide_window(label), "ocultar", label);
}
inline Result<void> focus(Host& host, std::string_view label) {
  return window_op(host.focus_window(label), "enfocar", label);
}

}  // namespace brisel
