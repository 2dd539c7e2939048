/*
 * Compares the window configuration with a table of expected rows, in order, so a change to a
 * window's address, title, size or flags has to be made in both places.
 */
#include "config/windows.h"

#include <gtest/gtest.h>

namespace brisel {
namespace {

TEST(WindowConfigTest, FiveWindowsInCreationOrder) {
  struct Row {
    std::string_view label, url, title;
    double width, height;
    bool centered, focusable, on_top, skip_taskbar, file_drop;
  };
  // Only main stays off the top and on the taskbar, and only island and toasts cannot take focus.
  const Row expected[] = {
      {"main", "index.html", "Brisel", 560, 700, true, true, false, false, false},
      {"quick", "index.html?w=quick", "Captura rápida", 580, 132, true, true, true, true, true},
      {"popup", "index.html?w=popup", "Brisel", 620, 600, false, true, true, true, true},
      {"island", "index.html?w=island", "Brisel", 360, 48, false, false, true, true, true},
      {"toasts", "index.html?w=toasts", "Avisos de Brisel", 384, 160, false, false, true, true, true},
  };
  auto windows = window_configs();
  // Stops on a different count, because the loop uses positions from windows to index expected and
  // could read past its end.
  ASSERT_EQ(windows.size(), std::size(expected));
  for (std::size_t i = 0; i < windows.size(); ++i) {
    const WindowConfig& w = windows[i];
    const Row& e = expected[i];
    // Adds the window's label to the failures of this pass.
    SCOPED_TRACE(e.label);
    EXPECT_EQ(w.label, e.label);
    EXPECT_EQ(w.url, e.url);
    EXPECT_EQ(w.title, e.title);
    EXPECT_EQ(w.width, e.width);
    EXPECT_EQ(w.height, e.height);
    EXPECT_EQ(w.centered, e.centered);
    EXPECT_EQ(w.focusable, e.focusable);
    EXPECT_EQ(w.always_on_top, e.on_top);
    EXPECT_EQ(w.skip_taskbar, e.skip_taskbar);
    EXPECT_EQ(w.file_drop, e.file_drop);
  }
}

}  // namespace
}  // namespace brisel
