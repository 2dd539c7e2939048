/*
 * Each handler reads its arguments through an ArgReader, returns the reader's failure if there is
 * one, and otherwise passes them to the shared store service, whose Reply goes back unchanged.
 * Loading takes a path, while the other three commands name their store by its rid.
 */
#include "app/commands/store.h"

#include "app/services.h"
#include "ipc/args.h"

namespace brisel::commands {

Reply store_load(App& app, const Call& call) {
  ArgReader r(call);
  auto path = r.text("path");
  if (auto e = r.failure()) return *e;
  return app.services->store.load(path);
}

Reply store_get(App& app, const Call& call) {
  ArgReader r(call);
  auto rid = r.uint64("rid");
  auto key = r.text("key");
  if (auto e = r.failure()) return *e;
  return app.services->store.get(rid, key);
}

Reply store_set(App& app, const Call& call) {
  ArgReader r(call);
  auto rid = r.uint64("rid");
  auto key = r.text("key");
  auto value = r.required("value", decode::any);
  if (auto e = r.failure()) return *e;
  return app.services->store.set(rid, key, std::move(value));
}

Reply store_save(App& app, const Call& call) {
  ArgReader r(call);
  auto rid = r.uint64("rid");
  if (auto e = r.failure()) return *e;
  return app.services->store.save(rid);
}

}  // namespace brisel::commands
