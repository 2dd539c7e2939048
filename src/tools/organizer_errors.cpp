/*
 * Turns the error code of a failed listing or folder creation into one Spanish sentence that names
 * the folder concerned. Each text function tests the code against known causes in turn and ends in
 * a general sentence, so an unforeseen code still gives the user something to act on.
 */
#include "tools/organizer_errors.h"

namespace brisel {

namespace {

// The comparison goes through a portable condition, so a system code matches by meaning and not by
// its raw number.
bool is(const std::error_code& error, std::errc which) { return error == std::make_error_condition(which); }

bool denied(const std::error_code& error) {
  return is(error, std::errc::permission_denied) || is(error, std::errc::operation_not_permitted) ||
         is(error, std::errc::read_only_file_system);
}

}  // namespace

std::string desktop_unreadable_text(const std::error_code& error, const std::filesystem::path& desktop) {
  const std::string where = desktop.string();
  if (is(error, std::errc::no_such_file_or_directory) || is(error, std::errc::not_a_directory))
    return "No hay una carpeta de escritorio para ordenar: " + where + " no existe.";
  if (denied(error))
    return "No tengo permiso para ver tu escritorio (" + where +
           "). Revisá los permisos de esa carpeta y probá de nuevo.";
  return "No pude leer tu escritorio (" + where + "). Revisá que la carpeta esté disponible y probá de nuevo.";
}

std::string folder_failed_text(const std::error_code& error, const std::filesystem::path& folder) {
  // Only the last part of the path is shown; a path ending in a slash would give empty quotes.
  const std::string name = "«" + folder.filename().string() + "»";
  if (is(error, std::errc::not_a_directory) || is(error, std::errc::file_exists))
    return "En el escritorio ya hay un archivo llamado " + name +
           ": cambiale el nombre y pedime de nuevo que ordene.";
  if (is(error, std::errc::no_space_on_device))
    return "No queda lugar en el disco para crear la carpeta " + name +
           ". Liberá espacio y probá de nuevo.";
  if (denied(error))
    return "No tengo permiso para crear la carpeta " + name +
           " en el escritorio. Revisá los permisos del escritorio y probá de nuevo.";
  return "No pude crear la carpeta " + name + " en el escritorio. Probá de nuevo.";
}

}  // namespace brisel
