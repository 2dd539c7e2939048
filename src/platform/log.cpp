/*
 * Joins prefix, text and newline in memory; a failed write is ignored.
 */
#include "platform/log.h"

#include <cstdio>
#include <string>

namespace brisel {

void log_line(std::string_view text) {
  std::string line = "[brisel] ";
  line.append(text).push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace brisel
