/*
 * Reads scene and template files into object trees that are not yet in the world; the caller owns
 * the result. FileReader works in two passes: readObject builds objects, children and components
 * and notes the JSON of each component, then readFields fills the fields, so a reference may point
 * to an object written further down. Errors are logged and counted in the LoadReport, and reading
 * goes on where it can. Templates being read are kept on a stack shared by all readers, which lets
 * templateCycle stop templates that include each other.
 */
#include "engine/scene/scene_file.h"

#include <algorithm>
#include <set>

#include "engine/core/files.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/reflect_impl.h"
#include "engine/scene/templates.h"

namespace vb {
namespace {

// Levels of objects from o down to its deepest descendant, o included.
int treeHeight(const Object& o) {
  // An object without children has height 1, in line with depth, which also starts at 1.
  int below = 0;
  for (const auto& c : o.children()) below = std::max(below, treeHeight(*c));
  return 1 + below;
}

// Paths of the template files being read, outermost first: a reference to one of
// them is a cycle.
std::vector<std::string>& templatesBeingRead() {
  // Shared by all readers, because a template inside a template is read by a FileReader of its
  // own.
  static std::vector<std::string> paths;
  return paths;
}

// A component waiting for its fields. data points into the parsed file, so that Json must stay
// alive and unchanged until readFields has run.
struct PendingFields {
  Component* component;
  const Json* data;
  std::string objectPath;
};

// Serves a single file. Call readObject for the top-level objects, add them to reader_.roots, then
// call readFields once; paths from the file's roots cannot be resolved before the roots are filled
// in.
class FileReader {
 public:
  FileReader(World& world, std::string file, LoadReport& report)
      : reader_{world, std::move(file), {}, {}}, report_(report) {}

  // where is the path of an object, or empty for an error that concerns the whole file.
  void fail(const std::string& where, const std::string& what) {
    ++report_.errors;
    Log::error(reader_.file + ": " + (where.empty() ? "" : where + ": ") + what);
  }

  // depth: 1 for a top-level object.
  std::unique_ptr<Object> readObject(const Json& j, const std::string& parentPath, int depth) {
    // A null result leaves out this object with everything below it; callers skip it and go on
    // with the next.
    if (!j.is_object()) {
      fail(parentPath.empty() ? "/" : parentPath, "an object must be a JSON object");
      return nullptr;
    }
    std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "Object";
    std::string path = parentPath + "/" + name;
    // Tested before any children are read, so this also bounds the recursion.
    if (depth > kMaxObjectDepth) {
      fail(path, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels; left out");
      return nullptr;
    }
    std::unique_ptr<Object> o;
    if (j.contains("template")) {
      if (!j["template"].is_string()) {
        fail(path, "template must be a path");
      } else {
        std::string error;
        Object* t = loadTemplateReference(j["template"].get<std::string>(), error);
        // The template's root takes the place of this object, so its deepest level is depth - 1 +
        // height: at depth 3, a template of height 4 reaches level 6.
        if (t && depth - 1 + treeHeight(*t) > kMaxObjectDepth) {
          error = "template '" + j["template"].get<std::string>() + "' would nest objects deeper than " +
                  std::to_string(kMaxObjectDepth) + " levels";
          t = nullptr;
        }
        if (t) {
          CopyRemapper remap;
          o = copyDetached(*t, remap);
          // Without a name of its own the object keeps the template's name, and later messages use
          // it in their path.
          if (!j.contains("name")) {
            name = o->name();
            path = parentPath + "/" + name;
          }
        } else {
          fail(path, error);
        }
      }
    }
    // A template that fails still leaves a plain object, so the remaining keys and the children
    // are read and their errors show up in the same run.
    if (!o) o = std::make_unique<Object>(reader_.world, name);
    o->setName(name);

    static const std::set<std::string> known = {"name",     "id",    "tag",        "layer",    "active",  "position",
                                                "rotation", "scale", "components", "children", "template"};
    // The code below looks for the keys it knows and would pass over a misspelt one in silence, so
    // unknown keys are reported here.
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!known.count(it.key())) fail(path, "unknown key '" + it.key() + "'");

    if (j.contains("id")) {
      // On a duplicate the first object keeps the id, and references go on leading to it.
      if (j["id"].is_string() && !reader_.ids.count(j["id"].get<std::string>()))
        reader_.ids[j["id"].get<std::string>()] = o.get();
      else
        fail(path, "id must be a text not used before in this file");
    }
    if (j.contains("tag")) {
      if (j["tag"].is_string())
        o->setTag(j["tag"].get<std::string>());
      else
        fail(path, "tag must be a text");
    }
    if (j.contains("layer")) {
      if (j["layer"].is_number_integer() && j["layer"].get<int>() >= 0 && j["layer"].get<int>() < 32)
        o->setLayer(j["layer"].get<int>());
      else
        fail(path, "layer must be a whole number from 0 to 31");
    }
    if (j.contains("active")) {
      if (j["active"].is_boolean())
        o->setActive(j["active"].get<bool>());
      else
        fail(path, "active must be true or false");
    }
    readTransform(j, *o, path);
    if (j.contains("components")) {
      if (!j["components"].is_array())
        fail(path, "components must be a list");
      else
        for (const Json& c : j["components"]) readComponent(c, *o, path);
    }
    if (j.contains("children")) {
      if (!j["children"].is_array()) {
        fail(path, "children must be a list");
      } else {
        for (const Json& c : j["children"]) {
          // Children from the file are added after those the template brought along; they do not
          // replace them.
          auto child = readObject(c, path, depth + 1);
          if (child) attachChild(*o, std::move(child));
        }
      }
    }
    return o;
  }

  // Changes just the parts given in the file, so the rest keeps the template's or default values.
  // Each part is read into a local copy and set if the read succeeded.
  void readTransform(const Json& j, Object& o, const std::string& path) {
    Transform& t = o.transform();
    if (j.contains("position")) {
      Vec3 p = t.localPosition();
      std::string e = readVector(j["position"], &p.x, 2, 3);
      if (e.empty())
        t.setLocalPosition(p);
      else
        fail(path, "position: " + e);
    }
    if (j.contains("rotation")) {
      Vec3 r = t.localEulerAngles();
      // A single number turns about z and leaves x and y as they are.
      if (j["rotation"].is_number()) {
        r.z = j["rotation"].get<float>();
        t.setLocalEulerAngles(r);
      } else {
        std::string e = readVector(j["rotation"], &r.x, 3, 3);
        if (e.empty())
          t.setLocalEulerAngles(r);
        else
          fail(path, "rotation: " + e + " or one angle about z");
      }
    }
    if (j.contains("scale")) {
      Vec3 s = t.localScale();
      if (j["scale"].is_number()) {
        float v = j["scale"].get<float>();
        t.setLocalScale(Vec3{v, v, v});
      } else {
        // Two numbers set z to 1 rather than keeping a template's z: [2, 3] gives (2, 3, 1), while
        // the single number 2 gives (2, 2, 2).
        if (j["scale"].is_array() && j["scale"].size() == 2) s.z = 1;
        std::string e = readVector(j["scale"], &s.x, 2, 3);
        if (e.empty())
          t.setLocalScale(s);
        else
          fail(path, "scale: " + e + " or one number");
      }
    }
  }

  // Finds or creates the component but leaves its fields to readFields, since they may refer to
  // objects not built yet.
  void readComponent(const Json& j, Object& o, const std::string& path) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
      fail(path, "a component needs a \"type\"");
      return;
    }
    std::string typeName = j["type"].get<std::string>();
    const TypeInfo* type = ComponentRegistry::global().find(typeName);
    if (!type) {
      fail(path, "unknown component type '" + typeName + "'");
      return;
    }
    // A template's component of the same type takes the new values.
    Component* c = nullptr;
    // Needs the exact type, not a derived one. A component is claimed by one entry at most: if the
    // template has one component of a type and the file lists two, the first entry changes the
    // template's and the second adds another.
    for (const auto& existing : o.components())
      if (&existing->type() == type && !claimed_.count(existing.get())) {
        c = existing.get();
        break;
      }
    if (!c) c = o.addComponent(*type);
    if (!c) {
      fail(path, "component type '" + typeName + "' cannot be created");
      return;
    }
    // New components are claimed as well, so a second entry of the same type creates its own
    // instead of overwriting this one.
    claimed_.insert(c);
    pending_.push_back({c, &j, path});
  }

  // Fields the file does not mention keep the value from the template or the constructor. An error
  // in one field does not stop the others.
  void readFields() {
    for (const PendingFields& p : pending_) {
      const TypeInfo& type = p.component->type();
      for (auto it = p.data->begin(); it != p.data->end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        // Handled before the lookup because it is set through setEnabled and not through a
        // registered field.
        if (key == "enabled") {
          if (it->is_boolean())
            p.component->setEnabled(it->get<bool>());
          else
            fail(p.objectPath, type.name + ".enabled: expected true or false");
          continue;
        }
        const FieldInfo* f = type.findField(key);
        if (!f) {
          fail(p.objectPath, type.name + "." + key + ": no such field");
          continue;
        }
        std::string e = f->read(*p.component, *it, reader_);
        if (!e.empty()) fail(p.objectPath, type.name + "." + key + ": " + e);
      }
    }
    // Drops the pointers into the JSON, which does not outlive the function that parsed it.
    pending_.clear();
  }

  // Defined further down, since it needs SceneTreeBuilder, which stands outside the unnamed
  // namespace.
  static void attachChild(Object& parent, std::unique_ptr<Object> child);

  FieldReader reader_;
  LoadReport& report_;
  std::vector<PendingFields> pending_;
  std::set<Component*> claimed_;
};

bool parseJson(const std::string& path, const std::string& text, Json& out, LoadReport& report) {
  std::string why;
  if (parseJsonText(text, out, why)) return true;
  ++report.errors;
  Log::error(path + ": " + why);
  return false;
}

}  // namespace

// Links parent and child on both sides, which have to agree: the parent's list owns the child, and
// the child points back.
class SceneTreeBuilder {
 public:
  static void attach(Object& parent, std::unique_ptr<Object> child) {
    child->parent_ = &parent;
    parent.children_.push_back(std::move(child));
  }
};

void FileReader::attachChild(Object& parent, std::unique_ptr<Object> child) {
  SceneTreeBuilder::attach(parent, std::move(child));
}

// Returns the top-level objects in file order. The list is empty both for a file that failed and
// for a scene without objects, so look at the report to tell them apart.
std::vector<std::unique_ptr<Object>> readSceneText(World& world, const std::string& path, const std::string& text,
                                                   LoadReport& report) {
  std::vector<std::unique_ptr<Object>> roots;
  Json j;
  if (!parseJson(path, text, j, report)) return roots;
  FileReader reader(world, path, report);
  if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
    reader.fail("", "a scene file needs a list \"objects\"");
    return roots;
  }
  // The JSON library throws when a value does not have the type asked for. The whole file is then
  // given up, and no half-read tree gets out.
  try {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "objects" && it.key() != "name") reader.fail("", "unknown key '" + it.key() + "'");
    for (const Json& o : j["objects"]) {
      auto obj = reader.readObject(o, "", 1);
      if (obj) {
        // Must come before the move, which leaves obj empty.
        reader.reader_.roots.push_back(obj.get());
        roots.push_back(std::move(obj));
      }
    }
    // Runs after the loop, so fields in one top-level object can refer to any other.
    reader.readFields();
  } catch (const Json::exception& e) {
    reader.fail("", std::string("cannot be read: ") + e.what());
    roots.clear();
  }
  return roots;
}

std::vector<std::unique_ptr<Object>> readSceneFile(World& world, const std::string& path, LoadReport& report) {
  std::string text, why;
  if (!readTextFile(assetPath(path), text, kMaxAssetFileBytes, &why)) {
    ++report.errors;
    Log::error(path + ": cannot read the file (" + why + ")");
    return {};
  }
  return readSceneText(world, path, text, report);
}

// Returns an empty text if path is not being read. Otherwise it shows the loop without the
// templates outside it: while x, a and b are being read, asking for a gives "a -> b -> a".
std::string templateCycle(const std::string& path) {
  const auto& reading = templatesBeingRead();
  auto from = std::find(reading.begin(), reading.end(), path);
  if (from == reading.end()) return {};
  std::string chain;
  for (auto it = from; it != reading.end(); ++it) chain += *it + " -> ";
  return chain + path;
}

std::unique_ptr<Object> readTemplateText(World& world, const std::string& path, const std::string& text,
                                         LoadReport& report) {
  Json j;
  if (!parseJson(path, text, j, report)) return nullptr;
  auto& reading = templatesBeingRead();
  // Entered before reading, so a reference to this path from inside the template is recognised as
  // a cycle. Text that does not parse has returned by now, so each push is matched by the pop
  // below.
  reading.push_back(path);
  FileReader reader(world, path, report);
  std::unique_ptr<Object> obj;
  try {
    // A template file is one object, without the "objects" list of a scene, and counts as depth 1.
    obj = reader.readObject(j, "", 1);
    if (obj) {
      reader.reader_.roots.push_back(obj.get());
      reader.readFields();
    }
  } catch (const Json::exception& e) {
    reader.fail("", std::string("cannot be read: ") + e.what());
    obj.reset();
  }
  reading.pop_back();
  return obj;
}

std::unique_ptr<Object> readTemplateFile(World& world, const std::string& path, LoadReport& report) {
  // Tested before the file is opened; otherwise templates that include each other would be read
  // over and over.
  std::string cycle = templateCycle(path);
  if (!cycle.empty()) {
    ++report.errors;
    Log::error(path + ": templates include each other: " + cycle);
    return nullptr;
  }
  std::string text, why;
  if (!readTextFile(assetPath(path), text, kMaxAssetFileBytes, &why)) {
    ++report.errors;
    Log::error(path + ": cannot read the file (" + why + ")");
    return nullptr;
  }
  return readTemplateText(world, path, text, report);
}

}  // namespace vb
