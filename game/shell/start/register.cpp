/*
 * Adds seven component types to the one global registry in a single call, which has to run before
 * anything looks them up there; a new start component needs its own line here.
 */
#include "game/shell/start/register.h"

#include "engine/core/reflect.h"
#include "game/shell/start/change_scene.h"
#include "game/shell/start/fade_local_transition.h"
#include "game/shell/start/fade_transition.h"
#include "game/shell/start/intro.h"
#include "game/shell/start/load_intro.h"
#include "game/shell/start/load_screen.h"
#include "game/shell/start/scene_loader.h"

namespace vb {

void registerStartComponents() {
  auto& registry = ComponentRegistry::global();
  registry.add<Intro>();
  registry.add<LoadIntro>();
  registry.add<LoadScreen>();
  registry.add<SceneLoader>();
  registry.add<ChangeScene>();
  registry.add<FadeTransition>();
  registry.add<FadeLocalTransition>();
}

}  // namespace vb
