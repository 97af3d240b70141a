// The photo view: further away, with the flashes, shutter sounds every 0.3 to
// 0.5 s and happy faces one after the other until it is closed or the minigame
// is left; the face listener is added once however many visits; Exit puts the
// camera and the buttons back.
#include <cmath>
#include <set>

#include "tests/game/dressup/fixture.h"

namespace vb::test {
namespace {

// Shutter sounds started in `s` seconds, and the gaps between them.
struct Shutters {
  int count = 0;
  std::set<int> gapsInTenths;
};

class PhotoViewTest : public DressUpTest {
 protected:
  Shutters listen(float s) {
    Shutters out;
    AudioSource* source = puzzle->thirdAudioSource.get();
    float last = -1, t = 0;
    float was = source->isPlaying() ? source->timeSeconds() : -1;
    for (int i = 0; i < static_cast<int>(s * 60); ++i) {
      frames(1);
      t += kFrame;
      const float now = source->isPlaying() ? source->timeSeconds() : -1;
      if (source->isPlaying() && (was < 0 || now < was)) {
        if (last >= 0) out.gapsInTenths.insert(static_cast<int>(std::lround((t - last) * 10)));
        last = t;
        ++out.count;
      }
      was = now;
    }
    return out;
  }
  // Faces started in `s` seconds.
  int faces(float s) {
    int n = 0;
    std::string was = face();
    for (int i = 0; i < static_cast<int>(s * 60); ++i) {
      frames(1);
      if (face() != was && face() != "idle") ++n;
      was = face();
    }
    return n;
  }
};

TEST_F(PhotoViewTest, ShutterSoundsFlashesAndFacesUntilTheViewIsClosed) {
  kind(4);
  seconds(1);
  press("Panel/Dressing/Photo");
  EXPECT_TRUE(puzzle->isPresentation);
  EXPECT_FALSE(at("Panel/Dressing").activeSelf());
  EXPECT_TRUE(at("Panel/PhotoView").activeSelf());
  seconds(0.3f);
  EXPECT_FALSE(puzzle->particleSystemCamera->object().activeSelf()) << "the flashes come at 0.4 s";
  seconds(0.2f);
  EXPECT_TRUE(puzzle->particleSystemCamera->object().activeSelf());
  seconds(0.2f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5.5f);

  Shutters shutters = listen(10);
  EXPECT_GE(shutters.count, 19) << "one every 0.5 s at most";
  EXPECT_LE(shutters.count, 34) << "one every 0.3 s at least";
  for (int gap : shutters.gapsInTenths) EXPECT_TRUE(gap >= 3 && gap <= 5) << gap << " tenths";
  EXPECT_GE(faces(10), 2) << "she keeps making faces";

  press("Panel/PhotoView/BackToDressing");
  EXPECT_FALSE(puzzle->isPresentation);
  EXPECT_TRUE(at("Panel/Dressing").activeSelf());
  EXPECT_FALSE(puzzle->particleSystemCamera->object().activeSelf());
  seconds(0.7f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 2.8f) << "back to the necklace's zoom";
  EXPECT_EQ(listen(2).count, 0) << "no shutter once closed";
}

TEST_F(PhotoViewTest, OneFaceListenerHoweverManyVisits) {
  for (int visit = 0; visit < 4; ++visit) {
    leave();
    enter();
  }
  EXPECT_EQ(head().onComplete.size(), 1u);
  press("Panel/Dressing/Photo");
  seconds(0.5f);
  // One face at a time: 3 s of wait, then a face of 1.2 or 1.4 s; in 13 s at most three.
  const int n = faces(13);
  EXPECT_GE(n, 2);
  EXPECT_LE(n, 3);
}

TEST_F(PhotoViewTest, LeavingPutsTheCameraAndTheButtonsBackAndSilencesTheShutter) {
  kind(6);
  press("Panel/Dressing/Photo");
  seconds(1.5f);
  leave();
  EXPECT_FALSE(puzzle->isPresentation);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 6.22f);
  EXPECT_EQ(camera->transform().position(), (Vec3{0, 0, -10}));
  EXPECT_EQ(buttonSprite(6), puzzle->spriteButtonNormal);
  EXPECT_FALSE(puzzle->itemParents[6]->activeSelf());
  EXPECT_TRUE(screen->phoneCase->activeSelf());
  EXPECT_FALSE(puzzle->particleSystemCamera->object().activeSelf());
  seconds(1);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 6.22f) << "no zoom tween left running";
  EXPECT_EQ(camera->transform().position(), (Vec3{0, 0, -10}));
  EXPECT_FALSE(shutterPlaying());

  enter();
  frames(1);
  EXPECT_EQ(puzzle->clotheTypeSelected, 0);
  EXPECT_TRUE(at("Panel/Dressing").activeSelf());
  EXPECT_FALSE(at("Panel/PhotoView").activeSelf());
  for (int k = 0; k < 8; ++k) EXPECT_EQ(worn(k), 0);
}

}  // namespace
}  // namespace vb::test
