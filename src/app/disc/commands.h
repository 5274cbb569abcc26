#pragma once
// The sub-commands of autorun-disc, each with its usage text: the one place a new command
// is added.
#include <vector>

#include "app/disc/command_spec.h"

namespace autorun::disc {

const std::vector<CommandSpec>& DiscCommands();

// What each command does, in a file of its own.
int RunPack(const ParsedArguments& arguments);
int RunConfig(const ParsedArguments& arguments);
int RunMedium(const ParsedArguments& arguments);
int RunCheck(const ParsedArguments& arguments);
int RunInit(const ParsedArguments& arguments);
int RunPreview(const ParsedArguments& arguments);

}  // namespace autorun::disc
