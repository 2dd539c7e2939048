/*
 * Passes the page's update calls to the shared updater service and returns its Reply as it is.
 */
#include "app/commands/updater.h"

#include "app/services.h"
#include "ipc/args.h"

namespace brisel::commands {

namespace {

constexpr double kDefaultCheckTimeoutMs = 20'000;

}  // namespace

Reply updater_check(App& app, const Call& call) {
  ArgReader r(call);
  auto timeout = r.opt_number("timeout");
  if (auto e = r.failure()) return *e;
  // Zero, negative and NaN fail the comparison and get the default of 20000; the cast then drops a
  // fraction, so 1500.7 waits 1500 ms.
  double ms = timeout && *timeout > 0 ? *timeout : kDefaultCheckTimeoutMs;
  return app.services->updater.check(std::chrono::milliseconds(static_cast<long long>(ms)));
}

Reply updater_download(App& app, const Call&) { return app.services->updater.download(); }

Reply updater_install(App& app, const Call&) { return app.services->updater.install(); }

Reply updater_download_and_install(App& app, const Call&) {
  Reply got = app.services->updater.download();
  // A failed download is the answer, and install is not tried.
  return got.is_error() ? got : app.services->updater.install();
}

}  // namespace brisel::commands
