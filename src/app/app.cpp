/*
 * Defines the constructor and destructor where Services is a complete type, which unique_ptr needs
 * in order to delete it.
 */
#include "app/app.h"

#include "app/services.h"

namespace brisel {

App::App(Host& h) : host(h) {}
App::~App() = default;

}  // namespace brisel
