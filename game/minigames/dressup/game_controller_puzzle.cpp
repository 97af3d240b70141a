/*
 * Dresses a princess piece by piece and shows her in a photo view with camera flashes. Init puts
 * on piece 0 of each kind and opens the skin kind; buttons then choose a kind or step through its
 * pieces. A change goes through changeClothe for the look and updateItemSelected for the panel.
 * dressConfiguration remembers the piece of each kind, because a new skin tone rebuilds crown,
 * hair and dress from it. Faces are timed routines whose completion event brings back idle. Exit
 * undoes the camera, button and panel changes before the next visit.
 */
#include "game/minigames/dressup/game_controller_puzzle.h"

#include <algorithm>

#include "engine/anim/attachment.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skin.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_field.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/shell/game.h"
#include "game/shell/game_ui.h"

namespace vb {

// A hair style in a scene file: { "hairsSkin": ["sprites/...black.svg", "...blond.svg", "...brown.svg"] }.
template <>
struct FieldCodec<Hairs> {
  // Reads into a local first, so a failed read leaves `out` as it was. A missing "hairsSkin" is
  // accepted and gives a style without pictures.
  static std::string read(const Json& j, Hairs& out, FieldReader& reader) {
    if (!j.is_object()) return "expected { hairsSkin: [one picture per skin tone] }";
    Hairs h;
    if (auto it = j.find("hairsSkin"); it != j.end())
      if (auto e = FieldCodec<std::vector<std::shared_ptr<Sprite>>>::read(*it, h.hairsSkin, reader); !e.empty())
        return "hairsSkin: " + e;
    out = std::move(h);
    return {};
  }
  // The pictures are shared pointers, not objects of the copied scene, so there is nothing to
  // remap.
  static void copy(Hairs& to, const Hairs& from, const CopyRemapper&) { to = from; }
};

VB_REFLECT(GameControllerPuzzle) {
  r.field("phoneCase", &GameControllerPuzzle::phoneCase)
      .field("cameraZoomPositions", &GameControllerPuzzle::cameraZoomPositions)
      .field("leftGloves", &GameControllerPuzzle::leftGloves)
      .field("rightGloves", &GameControllerPuzzle::rightGloves)
      .field("clothes", &GameControllerPuzzle::clothes)
      .field("itemParents", &GameControllerPuzzle::itemParents)
      .field("selectClotheButtons", &GameControllerPuzzle::selectClotheButtons)
      .field("spriteButtonActive", &GameControllerPuzzle::spriteButtonActive)
      .field("spriteButtonNormal", &GameControllerPuzzle::spriteButtonNormal)
      .field("bags", &GameControllerPuzzle::bags)
      .field("dresses", &GameControllerPuzzle::dresses)
      .field("necklesses", &GameControllerPuzzle::necklesses)
      .field("crowns", &GameControllerPuzzle::crowns)
      .field("shoes", &GameControllerPuzzle::shoes)
      .field("hairs", &GameControllerPuzzle::hairs)
      .field("secondAudioSource", &GameControllerPuzzle::secondAudioSource)
      .field("thirdAudioSource", &GameControllerPuzzle::thirdAudioSource)
      .field("princessHead", &GameControllerPuzzle::princessHead)
      .field("particleSystemCamera", &GameControllerPuzzle::particleSystemCamera)
      .field("audioClipCameraShoot1", &GameControllerPuzzle::audioClipCameraShoot1)
      .field("audioClipCameraShoot2", &GameControllerPuzzle::audioClipCameraShoot2)
      .field("audioClipButton", &GameControllerPuzzle::audioClipButton)
      .field("audioClipChangeClothe", &GameControllerPuzzle::audioClipChangeClothe)
      .field("princessSounds", &GameControllerPuzzle::princessSounds)
      .method("changeClotheTypeButton", &GameControllerPuzzle::changeClotheTypeButton)
      .method("next", &GameControllerPuzzle::next)
      .method("back", &GameControllerPuzzle::back)
      .method("loadPresentation", &GameControllerPuzzle::loadPresentation)
      .method("backToGame", &GameControllerPuzzle::backToGame)
      .method("randomPrincessAnimation", &GameControllerPuzzle::randomPrincessAnimation)
      .method("flashSounds", &GameControllerPuzzle::flashSounds);
}

namespace {
constexpr float kZoomSeconds = 0.6f;
constexpr float kFaceWait = 1.2f, kFaceWaitInPhoto = 3;  // seconds before a face
constexpr float kFlashesAfter = 0.4f;                    // seconds into the photo view
const char* kCustomSkin = "custom-skin";
}  // namespace

// Only kinds whose piece number leads straight to one picture get a chapterClothes entry. Gloves
// switch objects, hair also depends on the skin tone, and skin tones are named skins. Wrong list
// sizes are logged and setup goes on, which is why the later methods check their indices again.
void GameControllerPuzzle::onCreate() {
  chapterClothes[CLOTHE_HANDBAG] = bags;
  chapterClothes[CLOTHE_DRESS] = dresses;
  chapterClothes[CLOTHE_NECKLESS] = necklesses;
  chapterClothes[CLOTHE_CROWN] = crowns;
  chapterClothes[CLOTHE_SHOES] = shoes;
  customSkin = std::make_shared<Skin>(kCustomSkin);

  require(princessHead, "princessHead");
  if (itemParents.size() != kKinds) logError("needs 8 'itemParents', has " + std::to_string(itemParents.size()));
  if (selectClotheButtons.size() != kKinds)
    logError("needs 8 'selectClotheButtons', has " + std::to_string(selectClotheButtons.size()));
  if (cameraZoomPositions.size() != CAMERA_ZOOM_PER_CLOTHE.size())
    logError("needs 9 'cameraZoomPositions', has " + std::to_string(cameraZoomPositions.size()));
  // Each kind's pieces: warn where a kind cannot be changed or a piece has no picture.
  for (int kind = 0; kind < static_cast<int>(itemParents.size()); ++kind) {
    // With 0 or 1 piece, next, back and randomClothe all return early, hence the warning.
    const int n = pieceCount(kind);
    if (n < 2)
      logWarning("kind " + std::to_string(kind) + " has " + std::to_string(n) + " piece(s); it stays as it is");
    // A glove piece needs a left and a right object, so the shorter list sets how many pairs there
    // are.
    std::size_t pictures = kind == CLOTHE_GLOVE  ? std::min(leftGloves.size(), rightGloves.size())
                           : kind == CLOTHE_HAIR ? hairs.size()
                           : kind == CLOTHE_SKIN ? SKINS_FACE.size()
                                                 : chapterClothes[static_cast<std::size_t>(kind)].size();
    if (static_cast<std::size_t>(n) > pictures)
      logWarning("kind " + std::to_string(kind) + " has " + std::to_string(n) + " pieces but " +
                 std::to_string(pictures) + " pictures");
  }
  // One listener for the whole run, not one more on every visit.
  if (SkeletonAnimation* head = princessHead.get())
    head->onComplete.add(this, &GameControllerPuzzle::completeAnimation);
}

// The children of a kind's panel, not its picture list, decide how many pieces can be stepped
// through. Children already marked for destruction are left out; an unknown kind or a missing
// panel gives 0.
int GameControllerPuzzle::pieceCount(int kind) const {
  if (kind < 0 || kind >= static_cast<int>(itemParents.size())) return 0;
  const Object* parent = itemParents[static_cast<std::size_t>(kind)].get();
  if (!parent) return 0;
  int n = 0;
  for (const auto& child : parent->children()) n += child->destroyRequested() ? 0 : 1;
  return n;
}

// Child 0 is the dressing view and child 1 the photo view. Without a panel the handle is empty,
// and callers test for that.
Handle<Object> GameControllerPuzzle::panelChild(std::size_t index) const {
  Object* panel = minigamePanel.get();
  return Handle<Object>(panel ? panel->child(index) : nullptr);
}

void GameControllerPuzzle::Init() {
  showMinigame();
  if (!phoneCase)
    if (GameUI* screen = sharedScreen()) phoneCase = screen->phoneCase;
  if (Object* frame = phoneCase.get()) frame->setActive(false);
  if (!clothes.empty() && clothes[0]) clothes[0]->object().setActive(true);
  // The zoom tweens move the camera to a place's full position, z included, so the depth is kept
  // here for Exit to restore.
  if (Camera* camera = Camera::main()) cameraZ_ = camera->transform().position().z;
  // The hub's back button stands in the world; zoomed in, it would leave the screen.
  if (pinned_.empty())
    if (Object* parent = object().parent())
      if (Game* hub = parent->getComponent<Game>())
        if (Object* o = hub->backButton.get())
          pinned_.push_back({Handle<Object>(o), o->transform().position(), o->transform().localScale()});

  // A face cut short by the last Exit does not carry over.
  if (SkeletonAnimation* head = princessHead.get()) head->setAnimation(0, "idle", true);
  // With no kind selected, the changeClotheType call at the end has no earlier button or panel to
  // put back.
  clotheTypeSelected = -1;
  // Cleared as a whole before the loop, because the skin case of changeClothe reads the crown,
  // hair and dress entries while those kinds may still be waiting for their turn.
  dressConfiguration.fill(0);
  for (int kind = 0; kind < static_cast<int>(itemParents.size()); ++kind) {
    changeClothe(kind, 0);
    updateItemSelected(kind, 0);
    showItems(kind, false);
  }
  if (Object* dressing = panelChild(0).get()) dressing->setActive(true);
  if (Object* photo = panelChild(1).get()) photo->setActive(false);
  // Called directly instead of through the button handler, so opening the game plays no click and
  // picks no random piece. It comes after the loop, which has just hidden every item panel.
  changeClotheType(CLOTHE_SKIN);
}

void GameControllerPuzzle::Exit() {
  hideMinigame();  // ends every sequence of the controller
  if (Object* frame = phoneCase.get()) frame->setActive(true);
  if (ParticleSystem* flashes = particleSystemCamera.get()) flashes->object().setActive(false);
  stopRoutine("flashSounds");
  isPresentation = false;
  if (Camera* camera = Camera::main()) {
    // Zoom tweens are not routines of the controller, so they are stopped separately. One still
    // running would pull the camera away from the values set below. Size and position are tweened
    // on different targets, the camera and its transform, and both need the kill.
    Tween::killTweensOf(*camera);
    Tween::killTweensOf(camera->transform());
    camera->orthographicSize = CAMERA_ZOOM_DEFAULT;
    camera->transform().setPosition({0, 0, cameraZ_});
  }
  setButtonSprite(clotheTypeSelected, spriteButtonNormal);
  showItems(clotheTypeSelected, false);
  // The homes are recorded on the first Init only and reused on later visits, so the objects go
  // back to exactly those values.
  for (const Pinned& p : pinned_)
    if (Object* o = p.object.get()) {
      o->transform().setPosition(p.home);
      o->transform().setLocalScale(p.scale);
    }
}

// Keeps the pinned objects at the same place and apparent size on screen while the camera moves
// and zooms. The home position serves as an offset from the view's centre, which fits a camera at
// x 0, y 0, where Exit leaves it.
void GameControllerPuzzle::onLateUpdate() {
  const Camera* camera = Camera::main();
  if (!camera) return;
  // Where each sits at the default size, relative to the view's centre, scaled with the view.
  const float k = camera->orthographicSize / CAMERA_ZOOM_DEFAULT;
  const Vec3 eye = camera->transform().position();
  for (const Pinned& p : pinned_)
    if (Object* o = p.object.get()) {
      // With the eye at (1, 2), a home of (4, 3) and k at 0.5, the object lands at (3, 3.5) at
      // half its scale. Its own z stays, so its depth order does not follow the camera.
      o->transform().setPosition({eye.x + p.home.x * k, eye.y + p.home.y * k, p.home.z});
      o->transform().setLocalScale(p.scale * k);
    }
}

void GameControllerPuzzle::setButtonSprite(int kind, const std::shared_ptr<Sprite>& sprite) {
  if (kind < 0 || kind >= static_cast<int>(selectClotheButtons.size())) return;
  if (Object* button = selectClotheButtons[static_cast<std::size_t>(kind)].get())
    if (auto* image = button->getComponent<UIImage>()) image->sprite = sprite;
}

void GameControllerPuzzle::showItems(int kind, bool on) {
  if (kind < 0 || kind >= static_cast<int>(itemParents.size())) return;
  if (Object* parent = itemParents[static_cast<std::size_t>(kind)].get()) parent->setActive(on);
}

// The old kind is cleared before the new one is marked. When the open kind is chosen again, both
// are the same, and the reverse order would leave its button unlit and its panel hidden.
void GameControllerPuzzle::changeClotheType(int kind) {
  if (clotheTypeSelected >= 0) {
    setButtonSprite(clotheTypeSelected, spriteButtonNormal);
    showItems(clotheTypeSelected, false);
  }
  updateCameraZoom(kind);
  setButtonSprite(kind, spriteButtonActive);
  showItems(kind, true);
  clotheTypeSelected = kind;
}

void GameControllerPuzzle::updateCameraZoom(int kind) {
  Camera* camera = Camera::main();
  if (!camera || kind < 0 || kind >= static_cast<int>(CAMERA_ZOOM_PER_CLOTHE.size())) return;
  // A zoom still running toward another kind would compete with the new one for the same values.
  Tween::killTweensOf(*camera);
  Tween::killTweensOf(camera->transform());
  Tween::orthoSizeTo(*camera, CAMERA_ZOOM_PER_CLOTHE[static_cast<std::size_t>(kind)], kZoomSeconds);
  if (kind < static_cast<int>(cameraZoomPositions.size()))
    if (Object* place = cameraZoomPositions[static_cast<std::size_t>(kind)].get())
      Tween::moveTo(camera->transform(), place->transform().position(), kZoomSeconds);
}

void GameControllerPuzzle::changeClotheTypeButton(int clotheIndex) {
  if (clotheIndex < 0 || clotheIndex >= kKinds) {
    logError("no kind of piece " + std::to_string(clotheIndex));
    return;
  }
  // Taken before changeClotheType overwrites it, for the comparison at the end.
  const int previous = clotheTypeSelected;
  changeClotheType(clotheIndex);
  if (clotheIndex < static_cast<int>(selectClotheButtons.size()))
    if (Object* button = selectClotheButtons[static_cast<std::size_t>(clotheIndex)].get()) {
      Transform& t = button->transform();
      // A second press during the bounce would otherwise leave two tweens writing the same scale.
      Tween::killTweensOf(t);
      t.setLocalScale({0.85f, 0.85f, 0});
      Tween::scaleTo(t, {1, 1, 1}, 0.4f).ease(Ease::OutElastic);
    }
  playAudioClip(audioClipButton);
  // Pressing the kind already open repeats the zoom, bounce and click but keeps the piece she
  // wears.
  if (clotheIndex != previous) randomClothe();
}

void GameControllerPuzzle::randomClothe() {
  const int n = pieceCount(clotheTypeSelected);
  // Piece 0 is never picked at random; a kind with fewer than two pieces stays as it is.
  if (n < 2) return;
  // With 4 pieces this gives 1, 2 or 3, and it may be the piece already worn.
  const int index = world().random().rangeInt(1, n - 1);
  changeClothe(clotheTypeSelected, index);
  updateItemSelected(clotheTypeSelected, index);
}

// Steps forward and wraps to 1, so piece 0, the starting look, does not come back by stepping.
// With 5 pieces, 3 goes to 4, and 4 goes to 5 and then wraps to 1.
void GameControllerPuzzle::next() {
  const int n = pieceCount(clotheTypeSelected);
  if (n < 2) return;
  int index = dressConfiguration[static_cast<std::size_t>(clotheTypeSelected)] + 1;
  if (index >= n) index = 1;
  stepTo(index);
}

// Steps backward under the same rule. With 5 pieces, 1 goes to 0 and wraps to 4; from the starting
// piece 0 the step gives -1, which also wraps to 4.
void GameControllerPuzzle::back() {
  const int n = pieceCount(clotheTypeSelected);
  if (n < 2) return;
  int index = dressConfiguration[static_cast<std::size_t>(clotheTypeSelected)] - 1;
  if (index <= 0) index = n - 1;
  stepTo(index);
}

// Stopping the pending face first means quick presses restart its wait, so she reacts after the
// last one instead of once per press. Skin and hair steps cancel a waiting face without starting a
// new one.
void GameControllerPuzzle::stepTo(int index) {
  changeClothe(clotheTypeSelected, index);
  updateItemSelected(clotheTypeSelected, index);
  stopRoutine("randomPrincessAnimation");
  if (clotheTypeSelected != CLOTHE_SKIN && clotheTypeSelected != CLOTHE_HAIR)
    startRoutine(randomPrincessAnimation(), "randomPrincessAnimation");
  playAudioClip(audioClipChangeClothe);
}

// Hides all items of the kind before showing the worn one, so at most one is visible whatever was
// on before.
void GameControllerPuzzle::updateItemSelected(int kind, int index) {
  if (kind < 0 || kind >= static_cast<int>(itemParents.size())) return;
  Object* parent = itemParents[static_cast<std::size_t>(kind)].get();
  if (!parent) return;
  for (const auto& child : parent->children()) child->setActive(false);
  if (Object* worn = parent->child(static_cast<std::size_t>(index))) worn->setActive(true);
}

// Gives null for an index outside the list. Those who use the result take null as "keep the
// present picture", so a piece without a picture changes only the panel.
std::shared_ptr<Sprite> GameControllerPuzzle::pick(const std::vector<std::shared_ptr<Sprite>>& pictures, int index) {
  return index >= 0 && index < static_cast<int>(pictures.size()) ? pictures[static_cast<std::size_t>(index)] : nullptr;
}

// Looks up by style first, then by skin tone: style 2 with tone 1 is the second picture of the
// third style.
std::shared_ptr<Sprite> GameControllerPuzzle::hairPicture(int style, int tone) const {
  if (style < 0 || style >= static_cast<int>(hairs.size())) return nullptr;
  return pick(hairs[static_cast<std::size_t>(style)].hairsSkin, tone);
}

void GameControllerPuzzle::changeClothe(int kind, int index) {
  if (kind < 0 || kind >= kKinds) return;
  // Stored before the switch and even when no picture is found, so next and back can step past
  // such a piece. The skin and hair cases also read each other's entry from here.
  dressConfiguration[static_cast<std::size_t>(kind)] = index;
  switch (kind) {
    case CLOTHE_SKIN: {
      if (index < 0 || index >= static_cast<int>(SKINS_FACE.size())) {
        logWarning("no skin tone " + std::to_string(index));
        return;
      }
      changeSkinFace(SKINS_FACE[static_cast<std::size_t>(index)]);
      // A new skin drops the replaced pictures: put the worn crown, hair (in the new tone) and dress back.
      updateSkinClothe(ClotheType::Crown, pick(crowns, dressConfiguration[CLOTHE_CROWN]));
      updateSkinClothe(ClotheType::Hair, hairPicture(dressConfiguration[CLOTHE_HAIR], index));
      updateSkinClothe(ClotheType::Dress, pick(dresses, dressConfiguration[CLOTHE_DRESS]));
      break;
    }
    case CLOTHE_HANDBAG:
    case CLOTHE_NECKLESS:
    case CLOTHE_SHOES:
      // `clothes` is indexed by kind, like chapterClothes. These three kinds are separate sprites
      // outside the skeleton, so a skin change does not touch them.
      if (kind < static_cast<int>(clothes.size()))
        if (SpriteRenderer* piece = clothes[static_cast<std::size_t>(kind)].get())
          if (auto picture = pick(chapterClothes[static_cast<std::size_t>(kind)], index)) piece->sprite = picture;
      break;
    case CLOTHE_GLOVE:
      // All gloves on both sides go off first, so no glove of the previous pair stays on. If one
      // side has no object for this index, the other side still shows its own.
      for (const auto& glove : leftGloves)
        if (Object* g = glove.get()) g->setActive(false);
      for (const auto& glove : rightGloves)
        if (Object* g = glove.get()) g->setActive(false);
      if (index >= 0 && index < static_cast<int>(leftGloves.size()) && leftGloves[static_cast<std::size_t>(index)])
        leftGloves[static_cast<std::size_t>(index)]->setActive(true);
      if (index >= 0 && index < static_cast<int>(rightGloves.size()) && rightGloves[static_cast<std::size_t>(index)])
        rightGloves[static_cast<std::size_t>(index)]->setActive(true);
      break;
    case CLOTHE_DRESS:
      updateSkinClothe(ClotheType::Dress, pick(dresses, index));
      break;
    case CLOTHE_CROWN:
      updateSkinClothe(ClotheType::Crown, pick(crowns, index));
      break;
    case CLOTHE_HAIR:
      // The tone comes from the recorded skin piece, just as the skin case above picks the hair
      // again for a new tone. Together they keep hair and skin matched, whichever changes first.
      updateSkinClothe(ClotheType::Hair, hairPicture(index, dressConfiguration[CLOTHE_SKIN]));
      break;
    default:
      break;
  }
}

// After the switch the slots return to their setup pose so that they take the new skin's
// attachments, and an update of zero seconds applies this without advancing the animation.
void GameControllerPuzzle::changeSkinFace(const std::string& name) {
  SkeletonAnimation* head = princessHead.get();
  if (!head) return;
  head->setSkin(name);
  head->setSlotsToSetupPose();
  head->update(0);
}

// Replaces one picture on the skeleton. Row 0 of SLOTS_KEYS holds the slot name and row 1 the
// attachment name for each clothe type. Without a skeleton, a skin or a picture, nothing changes.
void GameControllerPuzzle::updateSkinClothe(ClotheType clotheType, const std::shared_ptr<Sprite>& sprite) {
  SkeletonAnimation* head = princessHead.get();
  Skeleton* skeleton = head ? head->skeleton() : nullptr;
  std::shared_ptr<const Skin> current = head ? head->currentSkin() : nullptr;
  if (!skeleton || !current || !sprite) return;
  const auto t = static_cast<std::size_t>(clotheType);
  const int slot = skeleton->findSlotIndex(SLOTS_KEYS[0][t]);
  // This may itself be a replacement from an earlier change, since replacements are stored under
  // the same slot and name.
  std::shared_ptr<const Attachment> original = slot >= 0 ? current->attachment(slot, SLOTS_KEYS[1][t]) : nullptr;
  if (!original) {
    logWarning("the skin '" + current->name() + "' has no '" + SLOTS_KEYS[1][t] + "' in the slot '" + SLOTS_KEYS[0][t] +
               "'");
    return;
  }
  // A copy of the skin worn, with a copy of the attachment that draws the new picture at its own size.
  customSkin = current->copy(kCustomSkin);
  // Because the copy starts from the skin worn now, changes pile up: after a new tone, the crown
  // goes into the first copy, the hair into a copy of that, and the dress into a third that holds
  // all three.
  customSkin->setAttachment(slot, SLOTS_KEYS[1][t], original->cloneWithSprite(sprite));
  head->setSkin(customSkin);
  head->setSlotsToSetupPose();
  head->update(0);
  // The skin and attachment replaced here are freed with their last owner; nothing else to release.
}

// Opens the photo view. The flag may be set after the routine starts, because flashSounds waits
// before it launches a face, and the face reads the flag only then.
void GameControllerPuzzle::loadPresentation() {
  updateCameraZoom(kPhotoView);
  if (Object* dressing = panelChild(0).get()) dressing->setActive(false);
  if (Object* photo = panelChild(1).get()) photo->setActive(true);
  restartRoutine(flashSounds(), "flashSounds");
  isPresentation = true;
}

// Returns to the kind that was open before the photo. A face already under way still finishes, but
// with the flag cleared completeAnimation starts no further one.
void GameControllerPuzzle::backToGame() {
  stopRoutine("flashSounds");
  isPresentation = false;
  updateCameraZoom(clotheTypeSelected);
  if (Object* dressing = panelChild(0).get()) dressing->setActive(true);
  if (Object* photo = panelChild(1).get()) photo->setActive(false);
  if (ParticleSystem* flashes = particleSystemCamera.get()) flashes->object().setActive(false);
}

// The loop has no end of its own; backToGame stops it by name, and Exit ends it with the
// controller's other sequences.
Routine GameControllerPuzzle::flashSounds() {
  co_await wait(kFlashesAfter);
  if (ParticleSystem* flashes = particleSystemCamera.get()) flashes->object().setActive(true);
  startRoutine(randomPrincessAnimation(), "randomPrincessAnimation");
  for (;;) {
    // Gives pauses of 0.3, 0.4 or 0.5 seconds between shutter sounds.
    co_await wait(0.1f * static_cast<float>(world().random().rangeInt(3, 5)));
    playThirdAudioClip(world().random().rangeInt(0, 1) == 0 ? audioClipCameraShoot2 : audioClipCameraShoot1);
  }
}

Routine GameControllerPuzzle::randomPrincessAnimation() {
  // The delay is chosen once, when the routine starts: 3 seconds in the photo view, 1.2 while
  // dressing. Changing views during the wait does not alter it.
  co_await wait(isPresentation ? kFaceWaitInPhoto : kFaceWait);
  const int a = world().random().rangeInt(0, 1);
  if (SkeletonAnimation* head = princessHead.get())
    head->setAnimation(0, FACE_ANIMATIONS[static_cast<std::size_t>(a)], false);
  // The same number picks face and sound, so princessSounds must follow the order of
  // FACE_ANIMATIONS. A missing sound leaves the face silent.
  if (a < static_cast<int>(princessSounds.size())) playSecondAudioClip(princessSounds[static_cast<std::size_t>(a)]);
}

void GameControllerPuzzle::completeAnimation(const std::string& entry) {
  // The looping idle can complete too; letting it through would restart it and, in the photo view,
  // ask for another face each time.
  if (entry != "heart-eyes" && entry != "happy-face") return;
  if (SkeletonAnimation* head = princessHead.get()) head->setAnimation(0, "idle", true);
  // In the photo view she keeps making faces.
  if (isPresentation && object().activeInHierarchy())
    startRoutine(randomPrincessAnimation(), "randomPrincessAnimation");
}

// Without a source nothing plays, but the clip's length is still returned, or 0 when there is no
// clip either.
float GameControllerPuzzle::playSecondAudioClip(const AudioClipRef& clip) {
  AudioSource* source = secondAudioSource.get();
  if (!source) return clip ? clip->length() : 0;
  source->clip = clip;
  source->play();
  return source->clipLength();
}

// The shutter has its own source because setting a new clip on the voice's source would replace
// the sound she is making.
float GameControllerPuzzle::playThirdAudioClip(const AudioClipRef& clip) {
  AudioSource* source = thirdAudioSource.get();
  if (!source) return clip ? clip->length() : 0;
  source->clip = clip;
  source->play();
  return source->clipLength();
}

}  // namespace vb
