#pragma once
// Dressing up a princess piece by piece: skin tone, handbag, gloves, dress,
// necklace, crown, shoes and hair. A kind button zooms the camera onto that part
// of her and puts on a random piece of that kind; the arrows step through the
// pieces. Her head, hair, crown and dress are one skeleton whose pictures are
// replaced at run time; the handbag, necklace and shoes are sprites; the gloves
// are pairs of objects. A photo view shows her from further away with shutter
// sounds, flashes and happy faces. It never completes.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "game/shell/minigame_base_controller.h"

namespace vb {

class AudioSource;
class ParticleSystem;
class SkeletonAnimation;
class Skin;
class Sprite;
class SpriteRenderer;

// The skeleton attachments whose pictures are replaced.
enum class ClotheType { Crown = 0, Hair = 1, Dress = 2 };

// One hair style: its picture for each skin tone, in the order of SKINS_FACE.
struct Hairs {
  std::vector<std::shared_ptr<Sprite>> hairsSkin;
};

class GameControllerPuzzle : public MinigameBaseController {
  VB_COMPONENT(GameControllerPuzzle, MinigameBaseController)
 public:
  // Kinds of piece, also the indexes of every per-kind array.
  static constexpr int CLOTHE_SKIN = 0, CLOTHE_HANDBAG = 1, CLOTHE_GLOVE = 2, CLOTHE_DRESS = 3, CLOTHE_NECKLESS = 4,
                       CLOTHE_CROWN = 5, CLOTHE_SHOES = 6, CLOTHE_HAIR = 7;
  static constexpr int kKinds = 8;
  // Index of the photo view's camera place.
  static constexpr int kPhotoView = 8;
  // The camera size Exit restores.
  static constexpr float CAMERA_ZOOM_DEFAULT = 6.22f;

  // Skins of the head skeleton, by skin-tone index.
  const std::vector<std::string> SKINS_FACE{"black", "blond", "brown"};
  // The two face animations.
  const std::vector<std::string> FACE_ANIMATIONS{"happy-face", "heart-eyes"};
  // Camera size by kind 0 to 7 and for the photo view (8).
  const std::array<float, 9> CAMERA_ZOOM_PER_CLOTHE{6.22f, 6.22f, 6.22f, 6.22f, 2.8f, 3.5f, 3.8f, 4.0f, 5.5f};
  // By ClotheType: row 0 the slot names, row 1 the attachment names.
  const std::array<std::array<std::string, 3>, 2> SLOTS_KEYS{
      {{"crown", "hair", "white-dress"}, {"crown-skin", "hair-skin", "skin-dress"}}};

  // The hub's phone frame, hidden while dressing (the hub's own when not set).
  Handle<Object> phoneCase;
  // Camera places by kind 0 to 7 and for the photo view (8); their full position, z included.
  std::vector<Handle<Object>> cameraZoomPositions;
  // Glove pairs, by glove index.
  std::vector<Handle<Object>> leftGloves;
  std::vector<Handle<Object>> rightGloves;
  // By kind: 1 handbag, 4 necklace, 6 shoes; the object of 0 is shown on Init; the others unused.
  std::vector<Handle<SpriteRenderer>> clothes;
  // By kind: one child per piece (child 0 worn at the start); only the worn child is visible.
  std::vector<Handle<Object>> itemParents;
  // The kind buttons, each with a UI image.
  std::vector<Handle<Object>> selectClotheButtons;
  // A kind button's image when selected and when not.
  std::shared_ptr<Sprite> spriteButtonActive;
  std::shared_ptr<Sprite> spriteButtonNormal;
  // The piece pictures by piece index.
  std::vector<std::shared_ptr<Sprite>> bags;
  std::vector<std::shared_ptr<Sprite>> dresses;
  std::vector<std::shared_ptr<Sprite>> necklesses;
  std::vector<std::shared_ptr<Sprite>> crowns;
  std::vector<std::shared_ptr<Sprite>> shoes;
  // Hair pictures by style, then skin tone.
  std::vector<Hairs> hairs;
  // The princess's voice, and the shutter sounds.
  Handle<AudioSource> secondAudioSource;
  Handle<AudioSource> thirdAudioSource;
  // The princess: head, hair, crown and dress.
  Handle<SkeletonAnimation> princessHead;
  // The photo view's camera flashes.
  Handle<ParticleSystem> particleSystemCamera;
  AudioClipRef audioClipCameraShoot1;
  AudioClipRef audioClipCameraShoot2;
  // The kind buttons' and the arrows' sounds.
  AudioClipRef audioClipButton;
  AudioClipRef audioClipChangeClothe;
  // The voice of each face animation, in the order of FACE_ANIMATIONS.
  std::vector<AudioClipRef> princessSounds;

  // Piece pictures by kind (1 bags, 3 dresses, 4 necklaces, 5 crowns, 6 shoes); the others empty.
  std::array<std::vector<std::shared_ptr<Sprite>>, kKinds> chapterClothes;
  // The worn piece of each kind.
  std::array<int, kKinds> dressConfiguration{};
  // The head's skin with its replaced pictures.
  std::shared_ptr<Skin> customSkin;
  // The selected kind; -1 before the first.
  int clotheTypeSelected = -1;
  // The photo view is open.
  bool isPresentation = false;

  void Init() override;
  void Restart() override {}
  void Exit() override;

  // A kind button was pressed.
  void changeClotheTypeButton(int clotheIndex);
  // The arrows.
  void next();
  void back();
  void loadPresentation();
  void backToGame();

  void changeClotheType(int kind);
  void changeClothe(int kind, int index);
  void updateItemSelected(int kind, int index);
  void randomClothe();
  void updateCameraZoom(int kind);
  void changeSkinFace(const std::string& name);
  void updateSkinClothe(ClotheType clotheType, const std::shared_ptr<Sprite>& sprite);
  float playSecondAudioClip(const AudioClipRef& clip);
  float playThirdAudioClip(const AudioClipRef& clip);
  // Listener of the head's animation-complete notice.
  void completeAnimation(const std::string& entry);

  // Timed sequences, started and stopped by their names.
  Routine randomPrincessAnimation();
  Routine flashSounds();

  // The number of pieces of a kind (children of its itemParents entry).
  int pieceCount(int kind) const;

 protected:
  void onCreate() override;
  void onLateUpdate() override;

 private:
  void setButtonSprite(int kind, const std::shared_ptr<Sprite>& sprite);
  void showItems(int kind, bool on);
  // After an arrow: the piece, the face 1.2 s later (not for skin and hair), the sound.
  void stepTo(int index);
  std::shared_ptr<Sprite> hairPicture(int style, int tone) const;
  static std::shared_ptr<Sprite> pick(const std::vector<std::shared_ptr<Sprite>>& pictures, int index);
  Handle<Object> panelChild(std::size_t index) const;
  float cameraZ_ = -10;
  // What of the hub's keeps its place on screen while the camera zooms (the back button).
  struct Pinned {
    Handle<Object> object;
    Vec3 home{};
    Vec3 scale{1, 1, 1};
  };
  std::vector<Pinned> pinned_;
};

}  // namespace vb
