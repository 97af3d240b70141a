#pragma once
// Scene and template files: JSON (comments allowed) describing object trees.
//
//   { "objects": [ { "name": "Lamp", "id": "lamp", "tag": "Light", "active": true,
//                    "position": [0, 1, 0], "rotation": 45, "scale": [2, 2, 1],
//                    "components": [ { "type": "SpriteRenderer", "sprite": "sprites/lamp.svg" } ],
//                    "children": [ ... ] } ] }
//
// A template file holds one object at its top level. An object may start from a
// template: { "template": "templates/balloon.json", "position": [1, 2] } and then
// set fields of the template's components by listing them with the same type.
// Problems are logged as one line each, naming the file, the object path and the
// field; everything else still loads. Templates that include each other, objects
// nested deeper than kMaxObjectDepth and JSON nested deeper than kMaxJsonDepth are
// refused with an error line.
#include <memory>
#include <string>
#include <vector>

namespace vb {

class Object;
class World;

struct LoadReport {
  int errors = 0;
};

// Deepest nesting of objects a scene or template file may build, templates included.
inline constexpr int kMaxObjectDepth = 64;

// Builds the objects of a scene file, detached; they join the world with adopt().
std::vector<std::unique_ptr<Object>> readSceneFile(World& world, const std::string& path, LoadReport& report);
// A template file's object, detached.
std::unique_ptr<Object> readTemplateFile(World& world, const std::string& path, LoadReport& report);
// Same, from text already in memory (path names it in messages).
std::vector<std::unique_ptr<Object>> readSceneText(World& world, const std::string& path, const std::string& text,
                                                   LoadReport& report);
std::unique_ptr<Object> readTemplateText(World& world, const std::string& path, const std::string& text,
                                         LoadReport& report);
// While template files are read, the chain a reference to path would close
// ("templates/a.json -> templates/b.json -> templates/a.json"); empty when it closes none.
std::string templateCycle(const std::string& path);

}  // namespace vb
