// Dressing: a kind button zooms onto its part and puts on a random piece (never
// piece 0) when the kind changes, and only animates and zooms when it does not;
// the arrows cycle through pieces 1 to the last; a new skin tone keeps the
// crown, dress and hair style and switches the hair to the new tone; arrows start
// a face 1.2 s later except on skin and hair; a kind with fewer than two pieces
// stays as it is.
#include "tests/game/dressup/fixture.h"

namespace vb::test {
namespace {

// Drives the dress-up screen through its kind buttons and arrows, or by changeClothe where a test
// needs a known piece, and compares three views of the result: the piece worn, the piece marked in
// the kind's row and the picture on the princess. Crown, dress and hair are read as pictures on
// her skeleton, bags, necklaces and shoes as sprites, and gloves as objects switched on and off.
// Checks on zooms, pops and faces first let game time pass, because these run over several frames.
TEST_F(DressUpTest, InitStartsWithEveryFirstPieceAndTheSkinToneSelected) {
  EXPECT_EQ(puzzle->clotheTypeSelected, GameControllerPuzzle::CLOTHE_SKIN);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(worn(k), 0) << "kind " << k;
    EXPECT_EQ(shownPiece(k), 0) << "kind " << k;
    EXPECT_EQ(puzzle->itemParents[static_cast<std::size_t>(k)]->activeSelf(), k == 0);
    EXPECT_EQ(buttonSprite(k), k == 0 ? puzzle->spriteButtonActive : puzzle->spriteButtonNormal);
  }
  EXPECT_EQ(picture(ClotheType::Crown), puzzle->crowns[0]);
  EXPECT_EQ(picture(ClotheType::Dress), puzzle->dresses[0]);
  EXPECT_EQ(picture(ClotheType::Hair), puzzle->hairs[0].hairsSkin[0]);
  EXPECT_FALSE(screen->phoneCase->activeSelf()) << "the phone frame is hidden";
  EXPECT_FLOAT_EQ(camera->orthographicSize, 6.22f);
}

TEST_F(DressUpTest, AKindButtonZoomsOntoItsPartAndPutsOnARandomPiece) {
  // Skin comes last because it is already selected at the start: pressed first, it would be no
  // change of kind and piece 0 would stay on.
  for (int k : {1, 2, 3, 4, 5, 6, 7, 0}) {
    kind(k);
    EXPECT_EQ(puzzle->clotheTypeSelected, k);
    const int n = puzzle->pieceCount(k);
    EXPECT_GE(worn(k), 1) << "kind " << k << ": never piece 0 at random";
    EXPECT_LT(worn(k), n);
    EXPECT_EQ(shownPiece(k), worn(k));
    for (int other = 0; other < 8; ++other) {
      EXPECT_EQ(puzzle->itemParents[static_cast<std::size_t>(other)]->activeSelf(), other == k);
      EXPECT_EQ(buttonSprite(other), other == k ? puzzle->spriteButtonActive : puzzle->spriteButtonNormal);
    }
    seconds(0.7f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, puzzle->CAMERA_ZOOM_PER_CLOTHE[static_cast<std::size_t>(k)]) << k;
    const Vec3 place = puzzle->cameraZoomPositions[static_cast<std::size_t>(k)]->transform().position();
    EXPECT_NEAR((camera->transform().position() - place).length(), 0, 0.001f) << "kind " << k;
  }
  // The pieces each kind shows on the princess.
  EXPECT_EQ(puzzle->clothes[1]->sprite, puzzle->bags[static_cast<std::size_t>(worn(1))]);
  EXPECT_EQ(puzzle->clothes[4]->sprite, puzzle->necklesses[static_cast<std::size_t>(worn(4))]);
  EXPECT_EQ(puzzle->clothes[6]->sprite, puzzle->shoes[static_cast<std::size_t>(worn(6))]);
  // Gloves are four objects for each hand; just the pair with the worn number is on.
  for (int g = 0; g < 4; ++g) {
    EXPECT_EQ(puzzle->leftGloves[static_cast<std::size_t>(g)]->activeSelf(), g == worn(2));
    EXPECT_EQ(puzzle->rightGloves[static_cast<std::size_t>(g)]->activeSelf(), g == worn(2));
  }
  EXPECT_EQ(picture(ClotheType::Dress), puzzle->dresses[static_cast<std::size_t>(worn(3))]);
  EXPECT_EQ(picture(ClotheType::Crown), puzzle->crowns[static_cast<std::size_t>(worn(5))]);
  // The hair was picked while tone 0 was worn, and the skin picked after it changed the tone, so
  // both indexes are needed to find the picture.
  EXPECT_EQ(picture(ClotheType::Hair),
            puzzle->hairs[static_cast<std::size_t>(worn(7))].hairsSkin[static_cast<std::size_t>(worn(0))]);
}

TEST_F(DressUpTest, PressingTheSelectedKindAgainOnlyAnimatesAndZooms) {
  kind(5);
  const int piece = worn(5);
  seconds(1);
  camera->orthographicSize = 6;  // moved away, to see the zoom again
  kind(5);
  EXPECT_EQ(worn(5), piece) << "the same piece";
  // Read right after the press, before a frame runs: the button starts at 0.85 and is back near 1
  // after 0.7 s.
  EXPECT_NEAR(puzzle->selectClotheButtons[5]->transform().localScale().x, 0.85f, 0.001f) << "the press animation";
  seconds(0.7f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 3.5f);
  EXPECT_NEAR(puzzle->selectClotheButtons[5]->transform().localScale().x, 1, 0.02f);
}

TEST_F(DressUpTest, TheArrowsCycleThroughPiecesOneToTheLast) {
  struct Case {
    int from;
    bool forward;
    int to;
  };
  kind(3);  // four dresses
  ASSERT_EQ(puzzle->pieceCount(3), 4);
  // With four dresses the arrows use 1 to 3: next from 3 wraps to 1, and back from 1 skips 0 and
  // gives 3. Piece 0 can be left but not reached again.
  for (Case c : {Case{0, true, 1}, Case{1, true, 2}, Case{3, true, 1}, Case{1, false, 3}, Case{0, false, 3},
                 Case{2, false, 1}}) {
    // Sets both the worn piece and the one marked in the row, so that they agree before the arrow
    // is pressed.
    puzzle->changeClothe(3, c.from);
    puzzle->updateItemSelected(3, c.from);
    c.forward ? next() : back();
    EXPECT_EQ(worn(3), c.to) << (c.forward ? "next" : "back") << " from " << c.from;
    EXPECT_EQ(shownPiece(3), c.to);
    EXPECT_EQ(picture(ClotheType::Dress), puzzle->dresses[static_cast<std::size_t>(c.to)]);
  }
}

TEST_F(DressUpTest, ANewSkinToneKeepsTheCrownDressAndHairStyleInTheNewTone) {
  puzzle->changeClothe(GameControllerPuzzle::CLOTHE_CROWN, 2);
  puzzle->changeClothe(GameControllerPuzzle::CLOTHE_DRESS, 3);
  puzzle->changeClothe(GameControllerPuzzle::CLOTHE_HAIR, 1);
  const Color before = faceTint();
  // Tone 0 is worn at the start, so it comes last, where it is a real change.
  for (int tone : {2, 1, 0}) {
    puzzle->changeClothe(GameControllerPuzzle::CLOTHE_SKIN, tone);
    EXPECT_EQ(picture(ClotheType::Crown), puzzle->crowns[2]) << "tone " << tone;
    EXPECT_EQ(picture(ClotheType::Dress), puzzle->dresses[3]);
    EXPECT_EQ(picture(ClotheType::Hair), puzzle->hairs[1].hairsSkin[static_cast<std::size_t>(tone)]);
  }
  // The loop ended on tone 0, the one `before` was read with, so another tone is needed to see the
  // face differ.
  puzzle->changeClothe(GameControllerPuzzle::CLOTHE_SKIN, 1);
  EXPECT_NE(faceTint().r, before.r) << "the face takes the new tone";
  // The replaced pictures are drawn at their own sizes.
  const int slot = head().skeleton()->findSlotIndex("crown");
  // The skin's attachment must take its draw size from the new crown, or the crown would be
  // stretched to the size of the picture it replaces.
  auto crown = head().currentSkin()->attachment(slot, "crown-skin");
  ASSERT_TRUE(crown);
  EXPECT_EQ(crown->drawSize(), puzzle->crowns[2]->size());
}

TEST_F(DressUpTest, ArrowsStartAFaceAfterOnePointTwoSecondsButNotOnSkinOrHair) {
  struct Case {
    int kind;
    bool face;
  };
  for (Case c : {Case{0, false}, Case{7, false}, Case{3, true}, Case{6, true}}) {
    // A fresh visit for each case, so that no wait or face is left over from the one before; it
    // also selects skin again, which is why kind 0 needs no press.
    leave();
    enter();
    if (c.kind != 0) kind(c.kind);
    seconds(0.1f);
    next();
    seconds(1.1f);
    EXPECT_EQ(face(), "idle") << "kind " << c.kind << " at 1.1 s";
    // Now 1.3 s after the arrow, just past the 1.2 s wait.
    seconds(0.2f);
    if (c.face) {
      // Either face is accepted.
      EXPECT_TRUE(face() == "happy-face" || face() == "heart-eyes") << "kind " << c.kind << ": " << face();
      EXPECT_TRUE(puzzle->secondAudioSource->isPlaying()) << "with her voice";
    } else {
      EXPECT_EQ(face(), "idle") << "kind " << c.kind;
    }
  }
  // A second press restarts the wait.
  leave();
  enter();
  kind(3);
  next();
  seconds(1);
  next();
  // 1.4 s after the first press, when its own wait would have ended at 1.2 s; still idle, so the
  // second press replaced that wait. The new one ends at 2.2 s, and the next check is at 2.4 s.
  seconds(0.4f);
  EXPECT_EQ(face(), "idle");
  seconds(1);
  EXPECT_NE(face(), "idle");
  seconds(2);
  EXPECT_EQ(face(), "idle") << "back to idle when the face is over";
}

TEST_F(DressUpTest, AKindWithFewerThanTwoPiecesStaysAsItIs) {
  Object* crowns = puzzle->itemParents[GameControllerPuzzle::CLOTHE_CROWN].get();
  // Starts at 1 to leave one crown, while every bag goes: the two counts below two.
  for (std::size_t i = 1; i < crowns->childCount(); ++i) crowns->child(i)->destroy();
  Object* bags = puzzle->itemParents[GameControllerPuzzle::CLOTHE_HANDBAG].get();
  for (const auto& child : bags->children()) child->destroy();
  // Destroyed pieces leave their row with the next frame, so the counts are read after it.
  frames(1);
  ASSERT_EQ(puzzle->pieceCount(GameControllerPuzzle::CLOTHE_CROWN), 1);
  ASSERT_EQ(puzzle->pieceCount(GameControllerPuzzle::CLOTHE_HANDBAG), 0);
  // With one piece or none, the range from 1 to the last is empty, so neither the random pick nor
  // the arrows have anything to put on.
  for (int k : {GameControllerPuzzle::CLOTHE_CROWN, GameControllerPuzzle::CLOTHE_HANDBAG}) {
    kind(k);
    next();
    back();
    EXPECT_EQ(worn(k), 0) << "kind " << k;
  }
  EXPECT_EQ(picture(ClotheType::Crown), puzzle->crowns[0]);
  EXPECT_EQ(shownPiece(GameControllerPuzzle::CLOTHE_CROWN), 0);
}

}  // namespace
}  // namespace vb::test
