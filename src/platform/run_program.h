#pragma once
// Starting helper programs by argument vector: never through a shell.
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "ipc/result.h"

namespace brisel {

struct ProgramStart {
  std::vector<std::string> argv;        // argv[0] is looked up on PATH
  std::optional<std::string> stdin_text;  // handed to the program on its standard input
  std::vector<std::pair<std::string, std::string>> env;  // added to this process's environment
};

// Runs a program to its end and answers its standard output (invalid UTF-8
// replaced), or nothing when it cannot be run. The exit status is not looked at.
std::optional<std::string> program_output(const std::vector<std::string>& argv,
                                          const std::vector<std::pair<std::string, std::string>>& env = {});

// Starts a program without waiting for it; GLib reaps it when it ends. Its
// output is discarded. Answers the system's error text when it cannot start.
Result<void> start_program(const ProgramStart& start);

}  // namespace brisel
