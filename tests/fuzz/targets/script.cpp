// Input scripts and recordings (--script).
#include "engine/app/script.h"

#include "tests/fuzz/fuzz_target.h"

VB_FUZZ_TARGET(script) {
  std::vector<vb::ScriptCommand> commands;
  std::string error;
  vb::parseScript(vb::fuzz::text(data, size), "fuzz.txt", commands, error);
}
