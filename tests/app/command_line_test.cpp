#include "engine/app/command_line.h"

#include <gtest/gtest.h>

#include "engine/app/script.h"

namespace vb {
namespace {

TEST(CommandLineTest, ParsesTheAutomationFlags) {
  Options o;
  std::string error;
  ASSERT_TRUE(
      parseCommandLine({"--headless", "--renderer", "null", "--size", "640x480", "--frames", "10", "--seed=7",
                        "--data-dir", "d", "--config", "c.json", "--log-out", "l.txt", "--strict", "--script", "s.txt"},
                       o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.nullRenderer);
  EXPECT_EQ(o.width, 640);
  EXPECT_EQ(o.height, 480);
  EXPECT_EQ(o.frames, 10);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.config, "c.json");
  EXPECT_EQ(o.logOut, "l.txt");
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_TRUE(o.strict);
}

TEST(CommandLineTest, RefusesBadValuesAndFlagsNotAvailableYet) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--size", "big"}, "--size takes WIDTHxHEIGHT"},
      {{"--renderer", "gpu", "--headless"}, "--renderer takes software or null"},
      {{"--renderer", "null"}, "--renderer works with --headless only"},
      {{"--headless", "--renderer", "null", "--screenshot", "a.png"}, "screenshots need the software renderer"},
      {{"--seconds", "2", "--frames", "3"}, "not both"},
      {{"--frames"}, "--frames needs a value"},
      {{"--fly"}, "unknown option '--fly'"},
      {{"--monkey", "100"}, "--monkey is not available in this build yet"},
  };
  for (const Case& c : cases) {
    Options o;
    std::string error;
    EXPECT_FALSE(parseCommandLine(c.args, o, error)) << c.message;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  setFlagAvailable("--monkey", true);
  Options o;
  std::string error;
  EXPECT_TRUE(parseCommandLine({"--monkey", "100"}, o, error)) << error;
  setFlagAvailable("--monkey", false);
}

TEST(ScriptTest, ParsesCommandsInTimeOrderAndReportsTheBadLine) {
  std::vector<ScriptCommand> commands;
  std::string error;
  ASSERT_TRUE(
      parseScript("# a comment\n1.0 up 3 0.5 0.5\n0.5 down 3 0.25 0.75\n\n2 key escape\n2 tilt 0 0.5 -1\n"
                  "3 screenshot out/a.png\n0.1 tap 0.5 0.5\n",
                  "s.txt", commands, error))
      << error;
  ASSERT_EQ(commands.size(), 6u);
  EXPECT_EQ(commands[0].verb, ScriptCommand::Verb::Tap);
  EXPECT_EQ(commands[1].verb, ScriptCommand::Verb::Down);
  EXPECT_EQ(commands[1].id, 3);
  EXPECT_FLOAT_EQ(commands[1].y, 0.75f);
  EXPECT_EQ(commands[2].verb, ScriptCommand::Verb::Up);
  EXPECT_EQ(commands[3].text, "escape");
  EXPECT_FLOAT_EQ(commands[4].z, -1);
  EXPECT_EQ(commands[5].text, "out/a.png");

  EXPECT_FALSE(parseScript("0 tap 0.5 0.5\n1 jump 2\n", "s.txt", commands, error));
  EXPECT_EQ(error, "s.txt:2: unknown command 'jump'");
  EXPECT_FALSE(parseScript("0 down 1 0.5\n", "s.txt", commands, error));
  EXPECT_EQ(error, "s.txt:1: down takes ID X Y");
}

}  // namespace
}  // namespace vb
