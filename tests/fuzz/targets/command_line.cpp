// The command line with the game's own flags: one argument a line.
#include "engine/app/command_line.h"

#include "game/command_line_flags.h"
#include "tests/fuzz/fuzz_target.h"

VB_FUZZ_TARGET(command_line) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n')
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  vb::GameFlags flags;
  std::vector<vb::CommandLineFlag> extra = vb::gameCommandLineFlags(flags);
  vb::Options options;
  std::string error;
  vb::parseCommandLine(args, options, error, extra);
}
