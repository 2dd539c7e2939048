#pragma once
// Where the web views paint their pages.
#include <filesystem>

namespace brisel {

// Whether this computer draws OpenGL in software: no render node under
// `dri_dir` (the kernel's /dev/dri), or Mesa told to by LIBGL_ALWAYS_SOFTWARE.
bool gl_in_software(const std::filesystem::path& dri_dir);

// Without a graphics processor WebKit's painting through OpenGL runs on the
// processor anyway, and costs seconds for a first frame and tens of
// milliseconds for each small repaint; its own painting on the processor costs
// a fraction of that. Tells the web processes to paint so, unless the user's
// environment already chooses. Call before the first web view, with no other
// thread running.
void paint_on_processor_without_gpu();

}  // namespace brisel
