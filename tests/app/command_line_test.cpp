/*
 * Checks the two parsers that let a run be driven from outside: one for command-line options, one
 * for scripts of timed input. On bad input both return false and fill in an error text, and the
 * tests check that text along with the result. The game adds flags of its own by passing a list of
 * flag descriptions, whose callbacks receive the value, so engine and game options are read in one
 * pass.
 */
#include "engine/app/command_line.h"

#include <gtest/gtest.h>

#include "engine/app/script.h"
#include "game/command_line_flags.h"

namespace vb {
namespace {

TEST(CommandLineTest, ParsesTheAutomationFlags) {
  Options o;
  std::string error;
  // "--seed=7" joins the value to the flag while the others give it as the next argument; both
  // forms must be accepted in one command line.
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

TEST(CommandLineTest, RefusesBadValues) {
  struct Case {
    std::vector<std::string> args;
    // A part of the expected error, searched for inside the full text.
    std::string message;
  };
  // Some rows fail on one value, others on a combination: "null" is a valid renderer, but not
  // without --headless. In the --monkey row, "-3" is taken as the flag's value despite its dash,
  // so the complaint is about the number and not about a missing value.
  const std::vector<Case> cases = {
      {{"--size", "big"}, "--size takes WIDTHxHEIGHT"},
      {{"--renderer", "gpu", "--headless"}, "--renderer takes software or null"},
      {{"--renderer", "null"}, "--renderer null works with --headless only"},
      {{"--audio-out", "a.wav"}, "--audio-out works with --headless only"},
      {{"--headless", "--renderer", "null", "--screenshot", "a.png"}, "screenshots need the software renderer"},
      {{"--seconds", "2", "--frames", "3"}, "not both"},
      {{"--frames"}, "--frames needs a value"},
      {{"--monkey", "-3"}, "--monkey takes a number of gestures"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--fly"}, "unknown option '--fly'"},
      {{"--minigame", "2"}, "unknown option '--minigame'"},  // the game's, not the engine's
  };
  for (const Case& c : cases) {
    // Fresh options for each row, so that a --headless from an earlier one cannot satisfy a later
    // one.
    Options o;
    std::string error;
    EXPECT_FALSE(parseCommandLine(c.args, o, error)) << c.message;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  Options o;
  std::string error;
  EXPECT_TRUE(parseCommandLine({"--monkey", "100"}, o, error)) << error;
  EXPECT_EQ(o.monkey, 100);
}

TEST(CommandLineTest, TheGamesFlagsParseInTheSamePassAndShowInTheUsage) {
  GameFlags game;
  // Parsed values land in game through these flags, so it has to outlive them.
  const std::vector<CommandLineFlag> flags = gameCommandLineFlags(game);
  Options o;
  std::string error;
  ASSERT_TRUE(parseCommandLine({"--headless", "--minigame", "12", "--seed", "3"}, o, error, flags)) << error;
  EXPECT_EQ(game.minigame, 12);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.seed, 3u);
  // 0 is the lowest index accepted, given here in the joined form.
  ASSERT_TRUE(parseCommandLine({"--minigame=0"}, o, error, flags)) << error;
  EXPECT_EQ(game.minigame, 0);

  // A negative number, a word, and a number far beyond the largest 32-bit integer, 2147483647, all
  // get the same message.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--minigame", "-1"}, {"--minigame", "two"}, {"--minigame", "99999999999"}}) {
    EXPECT_FALSE(parseCommandLine(args, o, error, flags)) << args[1];
    EXPECT_NE(error.find("--minigame takes a catalogue index"), std::string::npos) << error;
  }
  EXPECT_FALSE(parseCommandLine({"--minigame"}, o, error, flags));
  EXPECT_EQ(error, "--minigame needs a value");

  std::string usage = usageText(flags);
  EXPECT_NE(usage.find("--minigame INDEX"), std::string::npos) << usage;
  EXPECT_NE(usage.find("--monkey N"), std::string::npos) << usage;

  // A flag without a value, and one that clashes with the engine's.
  int seen = 0;
  // The empty second field marks a flag without a value, where --seed below has "N". The callback
  // then gets an empty string, so seen reaches 1 only if it ran once with nothing in v.
  const std::vector<CommandLineFlag> extra = {{"--fast", "", "", [&](const std::string& v, std::string&) {
                                                 seen += v.empty();
                                                 return true;
                                               }}};
  EXPECT_TRUE(parseCommandLine({"--fast"}, o, error, extra)) << error;
  EXPECT_EQ(seen, 1);
  EXPECT_FALSE(parseCommandLine({"--fast=1"}, o, error, extra));
  EXPECT_EQ(error, "--fast takes no value");
  const std::vector<CommandLineFlag> clash = {
      {"--seed", "N", "", [](const std::string&, std::string&) { return true; }}};
  // The clash is reported even for an empty command line, so the definitions are checked whether
  // or not the flag is used.
  EXPECT_FALSE(parseCommandLine({}, o, error, clash));
  EXPECT_EQ(error, "the flag --seed is defined twice");
}

TEST(ScriptTest, ParsesCommandsInTimeOrderAndReportsTheBadLine) {
  std::vector<ScriptCommand> commands;
  std::string error;
  // Commands come back sorted by time, not in file order: the tap at 0.1 s is on the last line but
  // ends up first. The two commands at 2 s keep the order they were written in. Comments and blank
  // lines yield no command.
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
  // The ID and X are there but Y is missing, so the message names the full list of arguments.
  EXPECT_FALSE(parseScript("0 down 1 0.5\n", "s.txt", commands, error));
  EXPECT_EQ(error, "s.txt:1: down takes ID X Y");
}

TEST(ScriptTest, TheVerbsARecordingWritesParse) {
  std::vector<ScriptCommand> commands;
  std::string error;
  ASSERT_TRUE(
      parseScript("0.1 mousedown 0.25 0.5 0\n0.2 mousemove 0.3 0.5\n0.3 mouseup 0.3 0.5 2\n"
                  "0.4 keydown left\n0.5 keyup left\n0.6 resize 800 600\n0.7 cancel 2\n",
                  "r.txt", commands, error))
      << error;
  ASSERT_EQ(commands.size(), 7u);
  EXPECT_EQ(commands[0].verb, ScriptCommand::Verb::MouseDown);
  EXPECT_EQ(commands[1].verb, ScriptCommand::Verb::MouseMove);
  EXPECT_EQ(commands[2].verb, ScriptCommand::Verb::MouseUp);
  // The id field changes meaning with the verb: a touch for down and up, the button for mouseup,
  // and the width in pixels for resize, whose height has a field of its own.
  EXPECT_EQ(commands[2].id, 2) << "the button";
  EXPECT_EQ(commands[3].verb, ScriptCommand::Verb::KeyDown);
  EXPECT_EQ(commands[4].text, "left");
  EXPECT_EQ(commands[5].id, 800);
  EXPECT_EQ(commands[5].height, 600);
  EXPECT_EQ(commands[6].verb, ScriptCommand::Verb::Cancel);

  struct Bad {
    const char* line;
    const char* error;
  };
  // The verbs are known and the times valid, so these errors come from the argument checks: a
  // button above 2, a width of 0, and no key name.
  for (Bad b : {Bad{"0 mousedown 0.5 0.5 7\n", "r.txt:1: mousedown takes a button 0, 1 or 2 after X Y"},
                Bad{"0 resize 0 600\n", "r.txt:1: resize takes a width and a height in pixels"},
                Bad{"0 keyup\n", "r.txt:1: keyup takes a key name"}}) {
    EXPECT_FALSE(parseScript(b.line, "r.txt", commands, error)) << b.line;
    EXPECT_EQ(error, b.error);
  }
}

}  // namespace
}  // namespace vb
