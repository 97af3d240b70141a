// Renderers are drawn by sorting layer, then order in layer, then z (farther
// first), then creation order; the same key decides which one is on top.
#include <functional>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/sorting_layers.h"
#include "tests/render/render_fixture.h"

namespace vb::test {
namespace {

// Checks which of two overlapping sprites ends up on top, once by the pixel drawn and once by
// asking Renderer::drawsOver, and then how layer names are looked up, loaded and batched. The
// layer list is shared by the whole process, not owned by a world. SetUp therefore puts in three
// known names for each test, and TearDown leaves just "Default" behind, also after a test that
// replaced the list itself.
class SortTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    SortingLayers::set({"Background", "Default", "Front"});
  }
  void TearDown() override { SortingLayers::set({"Default"}); }
};

struct SortCase {
  const char* name;
  // Runs when both sprites exist and before the frame is drawn. The first is red and was created
  // earlier, the second is green.
  std::function<void(SpriteRenderer& first, SpriteRenderer& second)> setup;
  bool firstOnTop;
};

class SortCases : public SortTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortCases, TopmostMatchesTheKey) {
  // Both squares start at the same place with equal keys, so green, created later, covers red
  // until the case changes something.
  SpriteRenderer* a = addSprite("first", square({1, 0, 0, 1}), {0, 0, 0});
  SpriteRenderer* b = addSprite("second", square({0, 1, 0, 1}), {0, 0, 0});
  GetParam().setup(*a, *b);
  frame();
  EXPECT_EQ(at({0, 0}), GetParam().firstOnTop ? kRed : kGreen) << GetParam().name;
  EXPECT_EQ(Renderer::drawsOver(*a, *b), GetParam().firstOnTop) << GetParam().name;
  // Asked the other way round, the answer must flip even on a tie; an order that said yes or no to
  // both would not settle which is on top.
  EXPECT_EQ(Renderer::drawsOver(*b, *a), !GetParam().firstOnTop) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SortCases,
    ::testing::Values(SortCase{"ties go to the later one", [](SpriteRenderer&, SpriteRenderer&) {}, false},
                      SortCase{"higher order wins", [](SpriteRenderer& a, SpriteRenderer&) { a.sortingOrder = 1; },
                               true},
                      SortCase{"later layer beats any order",
                               [](SpriteRenderer& a, SpriteRenderer& b) {
                                 // "Front" is after "Default" in the list, so the layer decides
                                 // before the order of 1000 is looked at.
                                 a.sortingLayer = "Front";
                                 b.sortingOrder = 1000;
                               },
                               true},
                      SortCase{"earlier layer is under",
                               [](SpriteRenderer&, SpriteRenderer& b) { b.sortingLayer = "Background"; }, true},
                      SortCase{"nearer z wins within a layer and order",
                               [](SpriteRenderer& a, SpriteRenderer& b) {
                                 // The camera stands at z = -10, so -1 is 9 units away and 2 is 12
                                 // units away. The smaller z is nearer and is drawn later.
                                 a.transform().setPosition({0, 0, -1});
                                 b.transform().setPosition({0, 0, 2});
                               },
                               true},
                      SortCase{"order beats z",
                               [](SpriteRenderer& a, SpriteRenderer& b) {
                                 a.transform().setPosition({0, 0, -5});
                                 b.sortingOrder = 1;
                               },
                               false},
                      SortCase{"z of a parent counts",
                               [](SpriteRenderer& a, SpriteRenderer& b) {
                                 Object* p = a.world().createObject("parent");
                                 p->transform().setPosition({0, 0, 3});
                                 // With false the child keeps its local position, so its world z
                                 // becomes 0 + 3 and it lies behind. If it kept its world position
                                 // it would stay at 0, tie with the first and win as the later
                                 // one.
                                 b.object().setParent(p, false);
                               },
                               true}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "order beats z"
      // becomes "order_beats_z". The cast is needed because isalnum is undefined for negative char
      // values.
      std::string n = info.param.name;
      for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

TEST_F(SortTest, UnknownLayerWarnsOnceAndSortsAsDefault) {
  std::vector<std::string> warnings;
  auto old = Log::setSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) warnings.emplace_back(text);
  });
  SpriteRenderer* a = addSprite("a", square({1, 0, 0, 1}), {0, 0, 0});
  SpriteRenderer* b = addSprite("b", square({0, 1, 0, 1}), {0, 0, 0});
  a->sortingLayer = "Nowhere";
  a->sortingOrder = 1;
  b->sortingLayer = "Default";
  frame();
  // The second frame sorts the same unknown name again; a warning given every frame would make the
  // count 2.
  frame();
  Log::setSink(old);
  EXPECT_EQ(at({0, 0}), kRed);  // same layer as b, higher order
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Nowhere"), std::string::npos);
  // The pixel alone would also be red if the unknown name sorted in front of "Default", so the
  // index is compared too.
  EXPECT_EQ(a->sortingLayerIndex(), SortingLayers::indexOf("Default"));
}

TEST_F(SortTest, LayerListComesFromAFile) {
  std::string path = ::testing::TempDir() + "sorting_layers_test.json";
  {
    FILE* f = fopen(path.c_str(), "w");
    ASSERT_TRUE(f);
    // The loader has to accept the comment line, and the order of the array is the order from back
    // to front. "particles" follows "OverPhone", so red wins below although it was created first.
    fputs("// back to front\n[\"Background\", \"Default\", \"OverPhone\", \"particles\"]\n", f);
    fclose(f);
  }
  ASSERT_TRUE(SortingLayers::loadFromFile(path));
  EXPECT_EQ(SortingLayers::names(), (std::vector<std::string>{"Background", "Default", "OverPhone", "particles"}));
  SpriteRenderer* a = addSprite("a", square({1, 0, 0, 1}), {0, 0, 0});
  a->sortingLayer = "particles";
  SpriteRenderer* b = addSprite("b", square({0, 1, 0, 1}), {0, 0, 0});
  b->sortingLayer = "OverPhone";
  frame();
  EXPECT_EQ(at({0, 0}), kRed);

  // A broken file leaves the list as it was.
  {
    FILE* f = fopen(path.c_str(), "w");
    // The 3 is not a name, so the whole file is refused, the good "A" included. The four names
    // loaded before stay, and one error is logged.
    fputs("[\"A\", 3]", f);
    fclose(f);
  }
  int errors = Log::errorCount();
  EXPECT_FALSE(SortingLayers::loadFromFile(path));
  EXPECT_EQ(Log::errorCount(), errors + 1);
  EXPECT_EQ(SortingLayers::names().size(), 4u);
}

TEST_F(SortTest, ListWithoutDefaultGetsItFirst) {
  // Names that are not in the list sort as "Default", so the list must contain it. When it is left
  // out it goes in front, at index 0.
  SortingLayers::set({"Back", "Front"});
  EXPECT_EQ(SortingLayers::names(), (std::vector<std::string>{"Default", "Back", "Front"}));
  EXPECT_EQ(SortingLayers::defaultIndex(), 0);
}

TEST_F(SortTest, SameTextureRunsShareOneBatch) {
  auto red = square({1, 0, 0, 1});
  auto green = square({0, 1, 0, 1});
  // All five share one key, so they are drawn in creation order. The last red comes after green
  // and cannot join the first three, although it uses the same texture.
  for (int i = 0; i < 3; ++i) addSprite("r", red, {static_cast<float>(i) - 3, 0, 0});
  addSprite("g", green, {1, 0, 0});
  addSprite("r", red, {2, 0, 0});
  frame();
  EXPECT_EQ(render->stats().renderers, 5);
  // Two triangles for each of the five squares.
  EXPECT_EQ(render->stats().triangles, 10);
  EXPECT_EQ(render->stats().batches, 3);    // red x3, green, red
  EXPECT_EQ(render->stats().drawCalls, 4);  // the clear and three batches
}

}  // namespace
}  // namespace vb::test
