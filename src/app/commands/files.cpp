/*
 * Saves text into the download folder and reads a file the user picks. Saving is a direct call,
 * while picking crosses threads: the command posts the chooser to the main loop, waits on a future
 * for the path, then reads the file on its own thread.
 */
#include "app/commands/files.h"

#include <future>

#include "files/user_files.h"
#include "ipc/args.h"
#include "platform/paths.h"

namespace brisel::commands {

Reply save_download(App&, const Call& call) {
  ArgReader r(call);
  auto name = r.text("name");
  auto text = r.text("text");
  if (auto e = r.failure()) return *e;
  auto saved = save_new_file(download_dir(), name, text);
  if (!saved) return Reply::error(saved.error());
  // Only the file name goes back to the page, without the folder.
  return Reply::value(saved->filename().string());
}

// Runs on a blocking-task thread: the chooser runs on the main loop while this waits.
Reply pick_import_file(App& app, const Call& call) {
  ArgReader r(call);
  auto title = r.text("title");
  auto max_bytes = r.uint64("maxBytes");
  if (auto e = r.failure()) return *e;
  // Both nested callbacks copy this pointer, so the promise stays alive until the chooser has
  // answered.
  auto chosen = std::make_shared<std::promise<std::optional<std::string>>>();
  auto answer = chosen->get_future();
  if (!app.host.post_main([&host = app.host, title, chosen] {
        host.choose_file(title, [chosen](std::optional<std::string> path) { chosen->set_value(std::move(path)); });
      }))
    return Reply::error("No se pudo abrir el selector de archivos");
  // Blocks until the chooser's callback sets the value; on the main thread it would hold up the
  // very loop that has to run the chooser.
  std::optional<std::string> path = answer.get();
  // No path is not an error: the page gets a reply without a value.
  if (!path) return Reply::value();
  auto picked = read_picked_file(*path, max_bytes);
  if (!picked) return Reply::error(picked.error());
  OrderedJson out;
  out["name"] = picked->name;
  out["size"] = picked->size;
  // The page gets name and size even when there is no text, which is then an explicit null.
  out["text"] = picked->text ? OrderedJson(*picked->text) : OrderedJson(nullptr);
  return Reply::ordered(std::move(out));
}

}  // namespace brisel::commands
