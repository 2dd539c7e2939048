/*
 * Forwards the start-at-login commands to the autostart service, whose methods already return a
 * Reply, so nothing is read or converted here.
 */
#include "app/commands/autostart.h"

#include "app/services.h"

namespace brisel::commands {

Reply autostart_enable(App& app, const Call&) { return app.services->autostart.enable(); }
Reply autostart_disable(App& app, const Call&) { return app.services->autostart.disable(); }
Reply autostart_is_enabled(App& app, const Call&) { return app.services->autostart.is_enabled(); }

}  // namespace brisel::commands
