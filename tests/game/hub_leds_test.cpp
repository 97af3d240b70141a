// The LED strips of the hub's screen: the celebration that stacks lamps at the
// far end, and the two running lights.
#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/shell/game_ui.h"

namespace vb::test {
namespace {

class HubLedsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto texture = Texture::fromColors(1, 1, {Color::white()});
    off = Sprite::fromTexture(texture);
    lit = Sprite::fromTexture(texture);
    Object* o = world.createObject("GameUI");
    ui = o->addComponent<GameUI>();
    ui->ledSatates = {off, lit};
    for (auto* strip : {&ui->leftLeds, &ui->rightLeds, &ui->rightLedsWin})
      for (int i = 0; i < 5; ++i) {
        auto* lamp = world.createObject("Lamp", o)->addComponent<SpriteRenderer>();
        lamp->sprite = off;
        strip->emplace_back(lamp);
      }
  }
  static std::string pattern(const std::vector<Handle<SpriteRenderer>>& strip, const std::shared_ptr<Sprite>& lit) {
    std::string s;
    for (const auto& lamp : strip) s += lamp->sprite == lit ? '1' : '0';
    return s;
  }
  // The patterns of a strip, one per change, over `seconds`.
  std::vector<std::string> record(const std::vector<Handle<SpriteRenderer>>& strip, float seconds,
                                  std::vector<std::string>* other = nullptr,
                                  const std::vector<Handle<SpriteRenderer>>* otherStrip = nullptr) {
    std::vector<std::string> seen{pattern(strip, lit)};
    for (float t = 0; t < seconds; t += 0.05f) {
      world.runFrame(0.05f);
      std::string p = pattern(strip, lit);
      if (p != seen.back()) seen.push_back(p);
      if (other && pattern(*otherStrip, lit) != p) other->push_back(p);
    }
    return seen;
  }

  World world;
  GameUI* ui = nullptr;
  std::shared_ptr<Sprite> off, lit;
};

TEST_F(HubLedsTest, WinSequenceStacksLampsAtTheFarEndThenClears) {
  ui->initLedsWin();
  std::vector<std::string> mismatches;
  // Five passes cover 5, 4, 3, 2 and 1 lamps (15 steps of 0.15 s), the sixth clears.
  auto seen = record(ui->leftLeds, 15 * 0.15f + 0.37f, &mismatches, &ui->rightLedsWin);
  std::vector<std::string> expected = {"10000", "01000", "00100", "00010", "00001",  // pass 1, then 1 stacked
                                       "10001", "01001", "00101", "00011",           // pass 2
                                       "10011", "01011", "00111",                    // pass 3
                                       "10111", "01111",                             // pass 4
                                       "11111",                                      // pass 5: all stacked
                                       "10000", "01000", "00100"};                   // cleared, again
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(mismatches.empty()) << "rightLedsWin follows leftLeds";
  EXPECT_EQ(pattern(ui->rightLeds, lit), "00000");
}

TEST_F(HubLedsTest, StopLedsWinEndsTheLoop) {
  ui->initLedsWin();
  world.runFrame(0.2f);
  ui->stopLedsWin();
  EXPECT_FALSE(ui->isRoutineRunning("winSecuence"));
  std::string before = pattern(ui->leftLeds, lit);
  world.runFrame(1);
  EXPECT_EQ(pattern(ui->leftLeds, lit), before);
}

TEST_F(HubLedsTest, RunningLightsAlternateStripsAndHandOver) {
  ui->startRoutine("ledSecuence1");
  // Four passes of 5 lamps at 0.2 s: left, right, left, right.
  auto left = record(ui->leftLeds, 1.03f);
  EXPECT_EQ(left, (std::vector<std::string>{"10000", "01000", "00100", "00010", "00001", "00000"}));
  EXPECT_EQ(pattern(ui->rightLeds, lit), "10000");
  for (int i = 0; i < 60; ++i) world.runFrame(0.05f);  // to 4.05 s, inside the first step of ledSecuence2
  EXPECT_TRUE(ui->isRoutineRunning("ledSecuence2"));
  // Both strips together, there and back at 0.4 s.
  EXPECT_EQ(pattern(ui->leftLeds, lit), "10000");
  EXPECT_EQ(pattern(ui->rightLeds, lit), "10000");
  ui->stopLeds();
  EXPECT_FALSE(ui->isRoutineRunning("ledSecuence1"));
  EXPECT_FALSE(ui->isRoutineRunning("ledSecuence2"));
}

TEST_F(HubLedsTest, NoLampsMeansNoSequence) {
  ui->leftLeds.clear();
  ui->initLedsWin();
  EXPECT_FALSE(ui->isRoutineRunning("winSecuence"));
}

}  // namespace
}  // namespace vb::test
