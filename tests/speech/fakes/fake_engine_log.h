#pragma once
// Stand-in engine libraries record each call as one line in the file named by
// BRISEL_FAKE_ENGINE_LOG, so a test can read what the program handed them.
#include <cstdio>
#include <cstdlib>
#include <string>

inline void fake_log(const std::string& line) {
  const char* path = std::getenv("BRISEL_FAKE_ENGINE_LOG");
  if (!path) return;
  if (FILE* f = std::fopen(path, "a")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

inline bool fake_flag(const char* name) { return std::getenv(name) != nullptr; }
