// The fact catalogue (src/invoke/fact_catalogue.json, compiled in by the build): each entry
// names a command of the table, once, with a fact name of its own.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "invoke/command_table.hpp"
#include "invoke/fact_commands.hpp"

using namespace app;

TEST(FactCatalogue, NamesRegisteredCommandsAndDistinctFacts) {
  const auto table = invoke::build_command_table();
  std::set<std::string_view> commands, facts;
  for (const auto& entry : invoke::kFactCatalogue) {
    EXPECT_TRUE(table.contains(std::string(entry.command))) << entry.command;
    EXPECT_TRUE(commands.insert(entry.command).second) << "twice: " << entry.command;
    EXPECT_TRUE(facts.insert(entry.fact).second) << "twice: " << entry.fact;
    EXPECT_FALSE(entry.record.empty()) << entry.command;
  }
}
