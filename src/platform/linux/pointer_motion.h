#pragma once
// Hears the pointer move anywhere on an X screen, over any program's window,
// from the X server's raw motion events: nothing runs while the pointer rests.
#include <functional>

namespace brisel {

class PointerMotion {
 public:
  PointerMotion() = default;
  PointerMotion(const PointerMotion&) = delete;
  PointerMotion& operator=(const PointerMotion&) = delete;
  ~PointerMotion() { stop(); }

  // Calls `moved` on the main thread at each move until stop(). Answers false,
  // calling nothing, where the display cannot tell (not X11, or no XInput 2).
  bool start(std::function<void()> moved);
  void stop();

  // For the event filter: one raw motion event of the extension `extension`;
  // answers whether it was this watcher's.
  bool take(int extension);

 private:
  std::function<void()> moved_;
  int opcode_ = -1;  // the XInput extension's major opcode while started
};

}  // namespace brisel
