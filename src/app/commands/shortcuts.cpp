/*
 * Lets a page register, drop and query global shortcuts. The commands that take accelerators
 * accept either a list or a single one, and accelerators() turns both into a vector before the
 * shortcut service is called.
 */
#include "app/commands/shortcuts.h"

#include "app/services.h"
#include "ipc/args.h"

namespace brisel::commands {

namespace {

std::vector<std::string> accelerators(ArgReader& r) {
  // A list takes precedence, even an empty one: {shortcuts: ["A"], shortcut: "B"} yields only "A".
  // With neither argument the result is empty, so the caller has nothing to act on.
  if (auto list = r.opt_record("shortcuts", [](const Json& v) { return decode::list(v, decode::text); }))
    return *list;
  if (auto one = r.opt_text("shortcut")) return {*one};
  return {};
}

}  // namespace

Reply shortcut_register(App& app, const Call& call) {
  ArgReader r(call);
  auto list = accelerators(r);
  if (auto e = r.failure()) return *e;
  // The calling window goes along with the list, so the service knows which window asked.
  return app.services->shortcuts.register_all(list, call.window);
}

Reply shortcut_unregister(App& app, const Call& call) {
  ArgReader r(call);
  auto list = accelerators(r);
  if (auto e = r.failure()) return *e;
  for (const auto& accelerator : list) app.services->shortcuts.unregister(accelerator);
  return Reply::value();
}

Reply shortcut_unregister_all(App& app, const Call&) {
  app.services->shortcuts.unregister_all();
  return Reply::value();
}

Reply shortcut_is_registered(App& app, const Call& call) {
  ArgReader r(call);
  auto list = accelerators(r);
  if (auto e = r.failure()) return *e;
  // Only the first accelerator is looked at: for ["A", "B"] the answer is about "A". The empty
  // check must stay first, as front() on an empty vector is undefined.
  return Reply::value(!list.empty() && app.services->shortcuts.is_registered(list.front()));
}

}  // namespace brisel::commands
