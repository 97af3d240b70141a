#pragma once
// Skeleton data as loaded from a file under assets/skeletons/: the setup pose,
// the slots, the skins and the animations. Shared, read-only, by every skeleton
// made from it. The file format is described in assets/skeletons/README.md.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/core/math.h"

namespace vb {

class Skin;

struct BoneData {
  std::string name;  // unique in the skeleton
  int parent = -1;   // index of the parent bone; -1 for a root
  // Setup pose relative to the parent: position in world units, rotation in
  // degrees counter-clockwise, scale factors.
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
  // Length in world units (for authoring tools and debug drawing only).
  float length = 0;
};

struct SlotData {
  std::string name;        // unique in the skeleton
  int bone = 0;            // index of the bone it follows
  Color color;             // setup colour
  std::string attachment;  // setup attachment name; empty shows nothing
};

class SkeletonData {
 public:
  // The file it came from, for messages ("skeletons/dancer.json").
  std::string file;
  // Parents come before their children.
  std::vector<BoneData> bones;
  // In draw order: the first is drawn first, at the back.
  std::vector<SlotData> slots;
  // Data skins; "default" (if present) is where lookups fall back to.
  std::vector<std::shared_ptr<const Skin>> skins;
  // By name.
  std::vector<Animation> animations;

  // Index by name; -1 when there is none.
  int findBone(const std::string& name) const;
  int findSlot(const std::string& name) const;
  // Null when there is none.
  std::shared_ptr<const Skin> findSkin(const std::string& name) const;
  // The skin named "default"; null when the file has none.
  const Skin* defaultSkin() const { return defaultSkin_.get(); }
  // Null when there is none.
  const Animation* findAnimation(const std::string& name) const;

  // Parses the JSON text of a skeleton file. Each problem adds a line to
  // `problems`, naming the file and the item; a bad key, timeline or attachment
  // is left out, a bad bone or slot (or broken JSON) gives null.
  // With `loadSprites`, attachments get their sprites from the sprite cache (a
  // missing sprite is a problem; its attachment stays, drawing nothing).
  static std::shared_ptr<SkeletonData> parse(const std::string& text, const std::string& file,
                                             std::vector<std::string>& problems, bool loadSprites = false);
  // Reads and parses a file of the asset folder with its sprites, once: later
  // calls share the data. Each problem is logged as an error line; a file that
  // cannot be used gives null.
  static std::shared_ptr<const SkeletonData> load(const std::string& file);
  // Forgets the loaded files (tests, and after a content reload).
  static void clearCache();

  // Looks the default skin up again; call after changing `skins` by hand.
  void indexSkins();

 private:
  std::shared_ptr<const Skin> defaultSkin_;
};

}  // namespace vb
