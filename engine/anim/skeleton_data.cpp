/*
 * Turns a skeleton's JSON text into SkeletonData and keeps loaded files in a map for the whole
 * process. load() checks the map, reads the file and hands the text to parse(), which runs one
 * Parser over the root. The Parser goes through bones, slots, skins and animations in that order,
 * because later sections name items of earlier ones and store their indices. Bone and slot errors
 * end the parse; in skins and animations the faulty item is dropped and reading goes on.
 */
#include "engine/anim/skeleton_data.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/anim/attachment.h"
#include "engine/anim/key_reader.h"
#include "engine/anim/skin.h"
#include "engine/core/files.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/render/sprite_cache.h"

namespace vb {

namespace {

using Json = nlohmann::json;

// Reads one skeleton file; every problem is one line naming the file and the item.
class Parser : KeyReader {
 public:
  using KeyReader::fail;
  Parser(const std::string& file, std::vector<std::string>& problems, bool loadSprites)
      : KeyReader(file, problems), file_(file), loadSprites_(loadSprites) {}

  // A missing section counts as empty. That is accepted for slots, skins and animations, but an
  // empty bone list is an error, so "bones" is required in practice.
  std::shared_ptr<SkeletonData> run(const Json& root) {
    auto data = std::make_shared<SkeletonData>();
    data->file = file_;
    if (!root.is_object()) return fail("the file must hold one object");
    if (!readBones(root.value("bones", Json::array()), *data)) return nullptr;
    if (!readSlots(root.value("slots", Json::array()), *data)) return nullptr;
    readSkins(root.value("skins", Json::object()), *data);
    readAnimations(root.value("animations", Json::object()), *data);
    // defaultSkin_ is a separate reference, so it is set once data.skins is complete.
    data->indexSkins();
    return data;
  }

 private:
  // Fills data.bones in file order, pushing each bone only after its checks. Since findBone sees
  // just the bones already pushed, a parent must come earlier in the list, and a bone naming
  // itself or a later one is refused. This gives the parents-first order and rules out cycles.
  // With "hip" and then "arm" whose parent is "hip", hip gets index 0 and parent -1, arm gets
  // index 1 and parent 0.
  bool readBones(const Json& list, SkeletonData& data) {
    if (!list.is_array() || list.empty()) {
      problem("\"bones\" must be a list with at least one bone");
      return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Json& b = list[i];
      BoneData bone;
      if (!b.is_object() || !b.contains("name") || !b["name"].is_string()) {
        problem("bone " + std::to_string(i) + ": needs a \"name\"");
        return false;
      }
      bone.name = b["name"].get<std::string>();
      std::string where = "bone '" + bone.name + "'";
      if (data.findBone(bone.name) >= 0) {
        problem(where + ": a second bone with this name");
        return false;
      }
      // An absent or null parent leaves the default -1, a root. Inside this block -1 means the
      // lookup failed, so a misspelt parent is an error and does not silently become a root.
      if (b.contains("parent") && !b["parent"].is_null()) {
        bone.parent = b["parent"].is_string() ? data.findBone(b["parent"].get<std::string>()) : -1;
        if (bone.parent < 0) {
          problem(where + ": parent " + b["parent"].dump() + " is not a bone listed before it");
          return false;
        }
      }
      if (b.contains("position") && !readVec2(b["position"], bone.position, where + " position")) return false;
      if (b.contains("rotation") && !readNumber(b["rotation"], bone.rotation, where + " rotation")) return false;
      if (b.contains("scale") && !readVec2(b["scale"], bone.scale, where + " scale", true)) return false;
      if (b.contains("length") && !readNumber(b["length"], bone.length, where + " length")) return false;
      data.bones.push_back(std::move(bone));
    }
    return true;
  }

  bool readSlots(const Json& list, SkeletonData& data) {
    if (!list.is_array()) {
      problem("\"slots\" must be a list");
      return false;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Json& s = list[i];
      SlotData slot;
      if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
        problem("slot " + std::to_string(i) + ": needs a \"name\"");
        return false;
      }
      slot.name = s["name"].get<std::string>();
      std::string where = "slot '" + slot.name + "'";
      if (data.findSlot(slot.name) >= 0) {
        problem(where + ": a second slot with this name");
        return false;
      }
      // A missing bone, a value that is not a string and an unknown name all end as -1 and share
      // one message. Unlike a bone's parent, this field is required.
      slot.bone = s.contains("bone") && s["bone"].is_string() ? data.findBone(s["bone"].get<std::string>()) : -1;
      if (slot.bone < 0) {
        problem(where + ": \"bone\" must name a bone");
        return false;
      }
      if (s.contains("color") && !readColor(s["color"], slot.color, where + " color")) return false;
      if (s.contains("attachment") && !s["attachment"].is_null()) {
        if (!s["attachment"].is_string()) {
          problem(where + ": \"attachment\" must be a name");
          return false;
        }
        slot.attachment = s["attachment"].get<std::string>();
      }
      data.slots.push_back(std::move(slot));
    }
    return true;
  }

  std::shared_ptr<Attachment> readAttachment(const Json& a, const std::string& name, const std::string& where) {
    auto out = std::make_shared<Attachment>();
    out->name = name;
    if (!a.is_object()) {
      problem(where + ": expected an object");
      return nullptr;
    }
    if (a.contains("sprite")) {
      if (!a["sprite"].is_string()) {
        problem(where + ": \"sprite\" must be a path");
        return nullptr;
      }
      out->spritePath = a["sprite"].get<std::string>();
    }
    if (a.contains("offset") && !readVec2(a["offset"], out->offset, where + " offset")) return nullptr;
    if (a.contains("rotation") && !readNumber(a["rotation"], out->rotation, where + " rotation")) return nullptr;
    if (a.contains("size") && !readVec2(a["size"], out->size, where + " size")) return nullptr;
    if (a.contains("color") && !readColor(a["color"], out->color, where + " color")) return nullptr;
    // A plain box is defined by its size alone, so both sides must be above 0: a size of 2 by 0 is
    // refused. With a sprite path this test is skipped, even when the size is left out.
    if (out->spritePath.empty() && (out->size.x <= 0 || out->size.y <= 0)) {
      problem(where + ": needs a \"sprite\", or a \"size\" to draw a plain box");
      return nullptr;
    }
    // parse() leaves loadSprites off by default, so a file can be checked without touching the
    // sprite cache. A failed load is reported but does not drop the attachment, and the path stays
    // in spritePath.
    if (loadSprites_ && !out->spritePath.empty()) {
      std::string error;
      out->sprite = SpriteCache::global().load(out->spritePath, error);
      if (!out->sprite) problem(where + ": " + (error.empty() ? "cannot load " + out->spritePath : error));
    }
    return out;
  }

  // Failures are handled one level at a time: a skin that is not an object is skipped whole, an
  // unknown slot loses only its own attachments, and a bad attachment only itself. The skin is
  // still added, possibly empty. Items come in name order, as nlohmann::json sorts object keys, so
  // data.skins does not follow the order of the file.
  void readSkins(const Json& skins, SkeletonData& data) {
    if (!skins.is_object()) {
      problem("\"skins\" must be an object of skins by name");
      return;
    }
    for (const auto& [skinName, slots] : skins.items()) {
      auto skin = std::make_shared<Skin>(skinName);
      std::string where = "skin '" + skinName + "'";
      if (!slots.is_object()) {
        problem(where + ": expected an object of slots by name");
        continue;
      }
      for (const auto& [slotName, attachments] : slots.items()) {
        int slot = data.findSlot(slotName);
        if (slot < 0) {
          problem(where + ": no slot '" + slotName + "'");
          continue;
        }
        if (!attachments.is_object()) {
          problem(where + " slot '" + slotName + "': expected an object of attachments by name");
          continue;
        }
        for (const auto& [attachmentName, a] : attachments.items()) {
          auto attachment =
              readAttachment(a, attachmentName, where + " slot '" + slotName + "' attachment '" + attachmentName + "'");
          if (attachment) skin->setAttachment(slot, attachmentName, std::move(attachment));
        }
      }
      data.skins.push_back(std::move(skin));
    }
  }

  void readAnimations(const Json& animations, SkeletonData& data) {
    if (!animations.is_object()) {
      problem("\"animations\" must be an object of animations by name");
      return;
    }
    for (const auto& [name, a] : animations.items()) {
      Animation anim;
      anim.name = name;
      std::string where = "animation '" + name + "'";
      if (!a.is_object()) {
        problem(where + ": expected an object");
        continue;
      }
      // Read before the timelines, which hand this curve on to readKeys; linear when the animation
      // names none.
      Curve curve = Curve::Linear;
      if (a.contains("curve")) readCurve(a["curve"], curve, where);
      readBoneTimelines(a.value("bones", Json::object()), data, anim, curve, where);
      readSlotTimelines(a.value("slots", Json::object()), data, anim, curve, where);
      // The time of the last key is the default length, and a valid "duration" replaces it,
      // whether longer or shorter. With the last key at 1.5, a duration of 2 gives 2, while -1 is
      // reported and leaves 1.5. This must follow both timeline readers, or there would be no keys
      // to measure.
      anim.duration = anim.lastKeyTime();
      if (a.contains("duration")) {
        if (!a["duration"].is_number() || a["duration"].get<float>() < 0)
          problem(where + ": \"duration\" must be a number of seconds, 0 or more");
        else
          anim.duration = a["duration"].get<float>();
      }
      data.animations.push_back(std::move(anim));
    }
  }

  void readBoneTimelines(const Json& bones, const SkeletonData& data, Animation& anim, Curve curve,
                         const std::string& where) {
    if (!bones.is_object()) {
      problem(where + ": \"bones\" must be an object of bones by name");
      return;
    }
    for (const auto& [boneName, tl] : bones.items()) {
      BoneTimeline out;
      out.bone = data.findBone(boneName);
      std::string at = where + " bone '" + boneName + "'";
      if (out.bone < 0) {
        problem(at + ": no such bone");
        continue;
      }
      if (!tl.is_object()) {
        problem(at + ": expected an object with \"rotate\", \"translate\" or \"scale\"");
        continue;
      }
      auto number = [this](const Json& v, FloatKey& k, const std::string& w) { return readNumber(v, k.value, w); };
      auto vec = [this](const Json& v, Vec2Key& k, const std::string& w) { return readVec2(v, k.value, w, true); };
      for (const auto& [kind, keys] : tl.items()) {
        if (kind == "rotate")
          readKeys(keys, out.rotate, curve, at + " rotate", number);
        else if (kind == "translate")
          readKeys(keys, out.translate, curve, at + " translate", vec);
        else if (kind == "scale")
          readKeys(keys, out.scale, curve, at + " scale", vec);
        else
          problem(at + ": unknown timeline '" + kind + "' (rotate, translate or scale)");
      }
      anim.bones.push_back(std::move(out));
    }
  }

  void readSlotTimelines(const Json& slots, const SkeletonData& data, Animation& anim, Curve curve,
                         const std::string& where) {
    if (!slots.is_object()) {
      problem(where + ": \"slots\" must be an object of slots by name");
      return;
    }
    for (const auto& [slotName, tl] : slots.items()) {
      SlotTimeline out;
      out.slot = data.findSlot(slotName);
      std::string at = where + " slot '" + slotName + "'";
      if (out.slot < 0) {
        problem(at + ": no such slot");
        continue;
      }
      if (!tl.is_object()) {
        problem(at + ": expected an object with \"attachment\" or \"color\"");
        continue;
      }
      // Null is a valid value here, so it returns true and leaves k.name untouched; false is for a
      // value of another type.
      auto name = [this](const Json& v, AttachmentKey& k, const std::string& w) {
        if (v.is_null()) return true;
        if (!v.is_string()) {
          problem(w + ": expected an attachment name or null");
          return false;
        }
        k.name = v.get<std::string>();
        return true;
      };
      auto color = [this](const Json& v, ColorKey& k, const std::string& w) { return readColor(v, k.value, w); };
      for (const auto& [kind, keys] : tl.items()) {
        if (kind == "attachment")
          readKeys(keys, out.attachment, curve, at + " attachment", name);
        else if (kind == "color")
          readKeys(keys, out.color, curve, at + " color", color);
        else
          problem(at + ": unknown timeline '" + kind + "' (attachment or color)");
      }
      anim.slots.push_back(std::move(out));
    }
  }

  const std::string& file_;
  bool loadSprites_;
};

// Keyed by the path passed to load(), before assetPath() is applied. A null entry marks a file
// that failed. Being a function static, the map is built on first use.
std::map<std::string, std::shared_ptr<const SkeletonData>>& cache() {
  static std::map<std::string, std::shared_ptr<const SkeletonData>> c;
  return c;
}

}  // namespace

int SkeletonData::findBone(const std::string& name) const {
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return static_cast<int>(i);
  return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == name) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<const Skin> SkeletonData::findSkin(const std::string& name) const {
  for (const auto& s : skins)
    if (s->name() == name) return s;
  return nullptr;
}

// The result points into the animations vector, so adding or removing animations can leave it
// dangling.
const Animation* SkeletonData::findAnimation(const std::string& name) const {
  for (const Animation& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

// Takes its own reference, so replacing the "default" entry in skins has no effect on
// defaultSkin() until this runs again.
void SkeletonData::indexSkins() { defaultSkin_ = findSkin("default"); }

std::shared_ptr<SkeletonData> SkeletonData::parse(const std::string& text, const std::string& file,
                                                  std::vector<std::string>& problems, bool loadSprites) {
  Parser parser(file, problems, loadSprites);
  Json root;
  std::string why;
  if (!parseJsonText(text, root, why)) return parser.fail(why);
  // The readers check types themselves, but JSON calls such as dump() can still throw, for example
  // on text that is not valid UTF-8. Catching here turns that into a problem line and a null
  // result; the partly filled data is discarded.
  try {
    return parser.run(root);
  } catch (const Json::exception& e) {
    return parser.fail(std::string("cannot be read: ") + e.what());
  }
}

std::shared_ptr<const SkeletonData> SkeletonData::load(const std::string& file) {
  auto found = cache().find(file);
  if (found != cache().end()) return found->second;
  std::string text;
  std::shared_ptr<SkeletonData> data;
  std::string why;
  if (!readTextFile(assetPath(file), text, kMaxAssetFileBytes, &why)) {
    Log::error(file + ": cannot read the skeleton file (" + why + ")");
  } else {
    std::vector<std::string> problems;
    data = parse(text, file, problems, /*loadSprites=*/true);
    for (const std::string& p : problems) Log::error(p);
  }
  // Stored even when null, so a file that failed is neither read nor logged again until
  // clearCache().
  cache()[file] = data;
  return data;
}

// Drops only the map's references: whoever still holds the data keeps it alive, and the next
// load() reads the file afresh. The sprite cache is left as it is.
void SkeletonData::clearCache() { cache().clear(); }

}  // namespace vb
