/*
 * Tests tweens on UI components: moving a rectangle's anchored position, changing a graphic's
 * colour, and which target each tween is counted under.
 */
#include "engine/scene/reflect_impl.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_graphic.h"
#include "tests/tween/tween_fixture.h"

namespace vb::test {

// The smallest graphic: a colour and a rectangle.
class Swatch : public UIGraphic {
  VB_COMPONENT(Swatch, UIGraphic)
 public:
  void populateMesh(UIMesh&, float) override {}
};

VB_REFLECT(Swatch) {}

namespace {

TEST_F(TweenTest, AnchoredPositionThereAndBackAfterDelays) {
  auto* rect = object->addComponent<RectTransform>();
  Tween::anchorMoveYTo(*rect, 850, 2.6f).delay(0.5f).onComplete([&] {
    Tween::anchorMoveYTo(*rect, 0, 0.5f).delay(0.5f).onComplete(note("back"));
  });
  // Ends the first delay; 2.6 more reach 3.1 s, where completion starts the return tween. That
  // one, still in its delay, is the one counted below.
  seconds(0.5f);
  EXPECT_NEAR(rect->anchoredPosition().y, 0, 1e-3f);
  seconds(2.6f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 850);
  EXPECT_EQ(Tween::countTweensOf(t()), 1) << "the rectangle belongs to its object";
  seconds(1.1f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 0);
  EXPECT_EQ(count("back"), 1);
}

TEST_F(TweenTest, UIColourAndFadeBelongToTheGraphic) {
  auto* swatch = object->addComponent<Swatch>();
  swatch->color = Color::clear();
  Tween::colorTo(*swatch, Color::black(), 1).ease(Ease::Linear);
  Tween::scaleTo(t(), 2.0f, 1);
  seconds(0.5f);
  EXPECT_NEAR(swatch->color.a, 0.5f, 1e-3f);
  // Ends the colour tween alone; the scale tween was made on t() and goes on.
  EXPECT_EQ(Tween::killTweensOf(*swatch), 1);
  EXPECT_EQ(Tween::countTweensOf(t()), 1);
  Tween::fadeTo(*swatch, 1, 0.5f);
  seconds(0.5f);
  EXPECT_EQ(swatch->color, Color::black());
}

}  // namespace
}  // namespace vb::test
