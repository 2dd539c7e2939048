#pragma once
#include <array>

#include "platform/host.h"

namespace brisel {

// The tray menu, in order; an empty id is a separator.
inline const std::array<TrayItem, 8> kTrayMenu{{
    {"toggle", "Mostrar u ocultar Brisel"},
    {"quick", "Captura rápida"},
    {"note", "Nueva nota"},
    {"", ""},
    {"pause", "Pausar o reanudar sincronización"},
    {"settings", "Ajustes"},
    {"", ""},
    {"quit", "Salir de Brisel"},
}};

inline constexpr std::string_view kTrayTooltip = "Brisel";

}  // namespace brisel
