/*
 * Keeps hidden copies of templates in lists by tag, so that asking for an object normally reuses
 * one. The first enable fills the lists from the scene file's pool records. GetObjPool then hands
 * out the first inactive copy without activating it: the caller must show it before asking again,
 * or the same copy comes back. A copy's active state is the sole record of whether it is in use.
 */
#include "game/helpers/object_pooling.h"

#include "engine/core/log.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

// A pool record in a scene file: { "tag": "star", "Prefab": "@templates/star.json", "sinze": 5 }.
template <>
struct FieldCodec<Pool> {
  // Reads into a local Pool and moves it to out at the end, so a failed read leaves out untouched.
  // Missing keys keep Pool's defaults, and errors start with the key at fault.
  static std::string read(const Json& j, Pool& out, FieldReader& reader) {
    if (!j.is_object()) return "expected { tag, Prefab, sinze }";
    Pool p;
    if (auto it = j.find("tag"); it != j.end())
      if (auto e = FieldCodec<std::string>::read(*it, p.tag, reader); !e.empty()) return "tag: " + e;
    if (auto it = j.find("Prefab"); it != j.end())
      if (auto e = FieldCodec<Handle<Object>>::read(*it, p.Prefab, reader); !e.empty()) return "Prefab: " + e;
    if (auto it = j.find("sinze"); it != j.end())
      if (auto e = FieldCodec<int>::read(*it, p.sinze, reader); !e.empty()) return "sinze: " + e;
    out = std::move(p);
    return {};
  }
  static void copy(Pool& to, const Pool& from, const CopyRemapper& map) {
    to.tag = from.tag;
    to.sinze = from.sinze;
    FieldCodec<Handle<Object>>::copy(to.Prefab, from.Prefab, map);
  }
};

VB_REFLECT(ObjectPooling) {
  r.field("objectParent", &ObjectPooling::objectParent)
      .field("pools", &ObjectPooling::pools)
      .field("CanSpawnNews", &ObjectPooling::CanSpawnNews)
      .field("MaxSpawnersNews", &ObjectPooling::MaxSpawnersNews)
      .method("DeactiveAll", &ObjectPooling::DeactiveAll)
      .method("DestroyAll", &ObjectPooling::DestroyAll);
}

Object* ObjectPooling::makeCopy(const Object& source) {
  Object* copy = instantiate(source, objectParent.get());
  if (copy) copy->setActive(false);
  return copy;
}

void ObjectPooling::onEnable() {
  // Enabling again must not add a second set of copies.
  if (filled_) return;
  filled_ = true;
  for (const Pool& pool : pools) {
    // Pools that repeat a tag share one list, and the entry exists even without a template, so
    // GetObjPool does not report that tag as unknown.
    auto& copies = poolDictionary_[pool.tag];
    if (!pool.Prefab) {
      Log::warning("ObjectPooling on '" + object().name() + "': pool '" + pool.tag + "' has no template");
    } else {
      for (int i = 0; i < pool.sinze; ++i)
        if (Object* c = makeCopy(*pool.Prefab)) copies.emplace_back(c);
    }
    poolTags.push_back(pool.tag);
  }
}

Object* ObjectPooling::GetObjPool(const std::string& tag) {
  auto it = poolDictionary_.find(tag);
  if (it == poolDictionary_.end()) {
    Log::warning("Error pooling no contine " + tag);
    return nullptr;
  }
  auto& copies = it->second;
  // Copies destroyed elsewhere leave empty handles. Dropping them first makes the loop below free
  // to dereference and the size a count of live copies.
  std::erase_if(copies, [](const Handle<Object>& h) { return !h; });
  for (const auto& h : copies)
    if (!h->activeInHierarchy()) return h.get();
  // Growth clones the first live copy, not Prefab, so an empty list cannot grow. With
  // MaxSpawnersNews 5, four busy copies allow a fifth; five busy copies give null.
  if (CanSpawnNews && !copies.empty() && static_cast<int>(copies.size()) < MaxSpawnersNews) {
    if (Object* c = makeCopy(*copies.front())) {
      copies.emplace_back(c);
      return c;
    }
  }
  return nullptr;
}

Object* ObjectPooling::GetAletoryObj() {
  if (poolTags.empty()) return nullptr;
  int pick = world().random().rangeInt(0, static_cast<int>(poolTags.size()) - 1);
  return GetObjPool(poolTags[pick]);
}

void ObjectPooling::DeactiveAll() {
  for (auto& [tag, copies] : poolDictionary_)
    for (const auto& h : copies)
      if (h) h->setActive(false);
}

void ObjectPooling::DestroyAll() {
  for (auto& [tag, copies] : poolDictionary_)
    for (const auto& h : copies)
      if (h) h->destroy();
  poolDictionary_.clear();
}

// The shared empty list gives unknown tags a valid reference. A reference to a known tag's list
// ends with DestroyAll.
const std::vector<Handle<Object>>& ObjectPooling::copiesOf(const std::string& tag) const {
  static const std::vector<Handle<Object>> none;
  auto it = poolDictionary_.find(tag);
  return it == poolDictionary_.end() ? none : it->second;
}

}  // namespace vb
