// The tosses: arcs between the scene's heights, landing on the launch line,
// removed 0.3 s after they would land or in a "Kill" zone; the wobble by size.
#include <algorithm>
#include <cmath>

#include "engine/anim/skin.h"
#include "engine/physics/physics2d.h"
#include "tests/game/jellyslicing/fixture.h"

namespace vb::test {
namespace {

TEST_F(SlicingTest, TossedJelliesArcBetweenTheScenesHeightsAndGoAfterTheirFlight) {
  const float g = std::fabs(Physics2D::gravity().y);
  const float launchY = game->jelly->minX->transform().position().y;
  const float left = game->jelly->minX->transform().position().x, right = game->jelly->maxX->transform().position().x;
  // The bounds on an arc's top are twice the markers' heights: a marker at y = 2 stands for a top
  // at y = 4.
  const float lowTop = 2 * game->jelly->minY->transform().position().y;
  const float highTop = 2 * game->jelly->maxY->transform().position().y;
  for (const char* zone : {"KillBottom", "KillLeft", "KillRight"}) at(zone).setActive(false);  // only the timer removes
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(::testing::Message() << "toss " << i);
    Jelly* jelly = toss();
    ASSERT_TRUE(jelly);
    // The handle turns false once the object is destroyed, so it can still be tested when the
    // jelly pointer no longer may be used.
    Handle<Object> tossed(&jelly->object());
    Vec2 at = positionOf(*jelly);
    Vec2 v = jelly->getAttachedRigidbody()->velocity();
    EXPECT_NEAR(at.y, launchY, 1e-4);
    EXPECT_GE(at.x, left);
    EXPECT_LE(at.x, right);
    // The rise is v.y² / 2g and the flight back to launch height 2 v.y / g: with g = 10 and v.y =
    // 10, 5 units up and 2 s.
    float top = launchY + v.y * v.y / (2 * g);
    EXPECT_GE(top, lowTop - 1e-3);
    EXPECT_LE(top, highTop + 1e-3);
    float flight = 2 * v.y / g;
    float landing = at.x + v.x * flight;
    EXPECT_GE(landing, left - 1e-3) << "lands on the launch line";
    EXPECT_LE(landing, right + 1e-3);
    // The spin grows with both speed and sideways motion, and takes its sign from v.x: v = (3, 4)
    // gives 5 x 3 x 5 = 75.
    EXPECT_NEAR(jelly->getAttachedRigidbody()->angularVelocity(), v.length() * v.x * 5, 1e-2);
    EXPECT_FALSE(jelly->imImmune);
    EXPECT_NE(std::find(Jelly::skinCollection.begin(), Jelly::skinCollection.end(),
                        jelly->jellySpine->currentSkin() ? jelly->jellySpine->currentSkin()->name() : ""),
              Jelly::skinCollection.end());
    // The two waits check at 0.25 s and 0.35 s after landing, on either side of the 0.3 s limit.
    seconds(flight + 0.25f);
    EXPECT_TRUE(tossed) << "still there just after it lands";
    seconds(0.1f);
    EXPECT_FALSE(tossed) << "gone 0.3 s after its flight";
  }
}

TEST_F(SlicingTest, AJellyReachingAKillZoneDisappears) {
  Jelly* jelly = place({0, 0});
  ASSERT_TRUE(jelly);
  Handle<Object> held(&jelly->object());
  // Surviving these frames first shows that the later removal comes from the zone.
  frames(2);
  ASSERT_TRUE(held);
  jelly->getAttachedRigidbody()->setPosition(at("KillBottom").transform().position().xy());
  frames(3);
  EXPECT_FALSE(held);
}

TEST_F(SlicingTest, SmallerJelliesWobbleQuieterAndHigher) {
  struct Case {
    float scale, volume, pitch;
  };
  // Volume equals the scale, and pitch follows 1.5 - 0.8 x scale: at 0.5 that is 1.5 - 0.4 = 1.1.
  for (const Case& c : {Case{1, 1, 0.7f}, Case{0.5f, 0.5f, 1.1f}, Case{0.25f, 0.25f, 1.3f}}) {
    Jelly* jelly = place({2, 1});
    jelly->transform().setLocalScale({c.scale, c.scale, 1});
    frames(1);
    EXPECT_NEAR(jelly->audioSource->volume, c.volume, 1e-5) << "scale " << c.scale;
    EXPECT_NEAR(jelly->audioSource->pitch, c.pitch, 1e-5) << "scale " << c.scale;
    jelly->object().destroy();
  }
}

}  // namespace
}  // namespace vb::test
