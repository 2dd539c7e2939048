#pragma once
// The organiser's failures as the user reads them: Spanish, each saying what
// happened and what to do, never the system's own English text.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace brisel {

inline constexpr std::string_view kNoHomeText =
    "No encontré tu carpeta personal, así que no sé dónde está el escritorio. Abrí Brisel desde tu sesión y "
    "probá de nuevo.";
inline constexpr std::string_view kBrokenLogText =
    "No pude leer cómo deshacer el último orden: el registro está dañado. Tus archivos siguen en las carpetas "
    "del escritorio.";
// The files moved, but the record to take them back could not be written.
inline constexpr std::string_view kLogUnwrittenText =
    "Ordené los archivos, pero no pude guardar cómo deshacerlo. Revisá que quede lugar en el disco; tus archivos "
    "están en las carpetas del escritorio.";

// Listing the desktop folder failed.
std::string desktop_unreadable_text(const std::error_code& error, const std::filesystem::path& desktop);

// Making the category folder `folder` on the desktop failed.
std::string folder_failed_text(const std::error_code& error, const std::filesystem::path& folder);

}  // namespace brisel
