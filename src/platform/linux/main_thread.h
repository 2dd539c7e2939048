#pragma once
// Carries a piece of work over to the GTK main thread and waits for its result.
#include <glib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/screens.h"

namespace brisel {

class MainThread {
 public:
  // Must be made on the main thread.
  MainThread() : id_(std::this_thread::get_id()) {}

  bool is_current() const { return std::this_thread::get_id() == id_; }

  // Runs `task` at once on the main thread; from any other thread it queues the
  // task on the main loop and waits at most `patience` for it. A main loop
  // busy for longer (a long command) makes the call fail rather than pile up.
  template <class T>
  Result<T> run(std::function<Result<T>()> task) const {
    if (is_current()) return task();
    auto pending = std::make_shared<Pending<T>>();
    pending->task = std::move(task);
    g_idle_add_full(G_PRIORITY_DEFAULT, &Pending<T>::dispatch, new std::shared_ptr<Pending<T>>(pending),
                    [](gpointer data) { delete static_cast<std::shared_ptr<Pending<T>>*>(data); });
    std::unique_lock lock(pending->mutex);
    if (!pending->done.wait_for(lock, patience, [&] { return pending->result.has_value(); })) {
      pending->abandoned = true;
      return std::unexpected(std::string("la ventana no respondió a tiempo"));
    }
    return std::move(*pending->result);
  }

 private:
  static constexpr std::chrono::seconds patience{1};

  template <class T>
  struct Pending {
    std::mutex mutex;
    std::condition_variable done;
    std::function<Result<T>()> task;
    std::optional<Result<T>> result;
    bool abandoned = false;

    static gboolean dispatch(gpointer data) {
      Pending& self = **static_cast<std::shared_ptr<Pending>*>(data);
      {
        std::lock_guard lock(self.mutex);
        if (self.abandoned) return G_SOURCE_REMOVE;
      }
      Result<T> result = self.task();
      std::lock_guard lock(self.mutex);
      self.result = std::move(result);
      self.done.notify_one();
      return G_SOURCE_REMOVE;
    }
  };

  std::thread::id id_;
};

}  // namespace brisel
