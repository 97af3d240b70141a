#pragma once
// A pool of pre-made hidden copies of object templates, looked up by tag. The
// caller shows what it gets and hides it again to give it back.
#include <map>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace vb {

// One kind of pooled object.
struct Pool {
  std::string tag;        // name the copies are asked for by
  Handle<Object> Prefab;  // the template copied
  int sinze = 0;          // copies made at start
};

class ObjectPooling : public Component {
  VB_COMPONENT(ObjectPooling, Component)
 public:
  // Object the copies are placed under (none: the scene root).
  Handle<Object> objectParent;
  // The kinds of objects, made in this order.
  std::vector<Pool> pools;
  // A pool may make more copies when all of its copies are in use.
  bool CanSpawnNews = false;
  // The number of copies up to which a pool may grow.
  int MaxSpawnersNews = 0;
  // Tags in the order of pools, filled at start.
  std::vector<std::string> poolTags;

  // A hidden copy of this tag (grown when allowed), or none. Logs an unknown tag.
  virtual Object* GetObjPool(const std::string& tag);
  // GetObjPool of a tag picked at random.
  Object* GetAletoryObj();
  // Hides every copy.
  void DeactiveAll();
  // Destroys every copy and forgets them (poolTags stays).
  void DestroyAll();
  // The copies of a tag (empty for an unknown one).
  const std::vector<Handle<Object>>& copiesOf(const std::string& tag) const;

 protected:
  void onEnable() override;

 private:
  Object* makeCopy(const Object& source);
  std::map<std::string, std::vector<Handle<Object>>> poolDictionary_;
  bool filled_ = false;
};

}  // namespace vb
