#include "config/windows.h"

#include <array>

namespace brisel {

namespace {
// label, url, title, width, height, centered, focusable, always on top, skip taskbar, file drop
constexpr std::array<WindowConfig, 5> kWindows{{
    {window_label::main, "index.html", "Brisel", 560, 700, true, true, false, false, false},
    {window_label::quick, "index.html?w=quick", "Captura rápida", 580, 132, true, true, true, true, true},
    {window_label::popup, "index.html?w=popup", "Brisel", 620, 600, false, true, true, true, true},
    {window_label::island, "index.html?w=island", "Brisel", 360, 48, false, false, true, true, true},
    {window_label::toasts, "index.html?w=toasts", "Avisos de Brisel", 384, 160, false, false, true, true, true},
}};
}  // namespace

std::span<const WindowConfig> window_configs() { return kWindows; }

}  // namespace brisel
