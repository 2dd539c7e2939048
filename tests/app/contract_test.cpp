// The names the page and the program share: the command table, the events the
// program sends and the window labels must be those of the page's contract file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/dispatcher.h"
#include "config/windows.h"
#include "ipc/events.h"
#include "ipc/json.h"

namespace brisel {
namespace {

template <class Names>
Json sorted(const Names& names) {
  std::vector<std::string> list;
  for (const auto& name : names) list.emplace_back(name);
  std::ranges::sort(list);
  return list;
}

// What the program has, in the contract file's own layout.
std::string program_contract() {
  std::vector<std::string_view> commands;
  for (const CommandEntry& entry : command_table()) commands.push_back(entry.name);
  Json contract = {{"commands", sorted(commands)}, {"events", sorted(events::all)}, {"windows", sorted(window_label::all)}};
  return contract.dump(2) + "\n";
}

TEST(ContractTest, ProgramNamesAreThoseOfThePageContract) {
  const std::string contract_file = BRISEL_CONTRACT_JSON;
  std::ifstream in(contract_file);
  ASSERT_TRUE(in) << "cannot read " << contract_file;
  std::stringstream text;
  text << in.rdbuf();

  const std::string program = program_contract();
  if (program == text.str()) return;
  const std::string written = std::string(BRISEL_TEST_OUTPUT_DIR) + "/contract.program.json";
  std::ofstream(written) << program;
  FAIL() << "the program's commands, events or windows differ from the page's contract: compare " << written
         << " with " << contract_file;
}

}  // namespace
}  // namespace brisel
