/*
 * Keeps one camera object across scene loads, with its fixed name as the mark that it exists.
 */
#include "game/shell/cameras/background_cam.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

namespace {
constexpr const char* kName = "[BackgroundCamera]";
}

VB_REFLECT(BackgroundCam) {}

void BackgroundCam::onCreate() {
  Object* existing = world().find(kName);
  if (existing && existing != &object()) {
    object().destroy();
    return;
  }
  // Without this name, the find above would miss this object when a later copy is created.
  object().setName(kName);
  world().keepAcrossLoads(object());
}

}  // namespace vb
