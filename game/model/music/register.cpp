/*
 * Adds the background player, the one-shot sound that outlives its scene and the trigger-driven
 * sound to the global registry together.
 */
#include "game/model/music/register.h"

#include "engine/core/reflect.h"
#include "game/model/music/music_manager.h"
#include "game/model/music/sound_detector.h"
#include "game/model/music/sound_transition.h"

namespace vb {

void registerMusicComponents() {
  auto& registry = ComponentRegistry::global();
  registry.add<Model::MusicManager>();
  registry.add<Model::SoundTransition>();
  registry.add<Model::soundDetector>();
}

}  // namespace vb
