/*
 * Enters the fifteen helper component types in the global component registry, one call per type.
 * Each call names its type as a template argument, which is why every component's header is
 * included above.
 */
#include "game/helpers/register.h"

#include "engine/core/reflect.h"
#include "game/helpers/animate_game_object.h"
#include "game/helpers/animate_ui.h"
#include "game/helpers/auto_destroy_audio.h"
#include "game/helpers/auto_destroy_audio_object.h"
#include "game/helpers/auto_destroy_particle_system.h"
#include "game/helpers/fixed_skeleton_utility_eye_constraint.h"
#include "game/helpers/follow_camera.h"
#include "game/helpers/follow_points.h"
#include "game/helpers/force_rotation_identity.h"
#include "game/helpers/modal_animation.h"
#include "game/helpers/object_pooling.h"
#include "game/helpers/open_panel.h"
#include "game/helpers/parallax.h"
#include "game/helpers/respawn_in_start_position.h"
#include "game/helpers/senoidal_animation.h"

namespace vb {

// Call this before loading scene files that use these components. A new helper needs both its
// include and a line here. Parallax is written with its namespace because it lives in vb::Helpers,
// unlike the others.
void registerHelpersComponents() {
  auto& registry = ComponentRegistry::global();
  registry.add<AnimateUI>();
  registry.add<AnimateGameObject>();
  registry.add<ModalAnimation>();
  registry.add<OpenPanel>();
  registry.add<SenoidalAnimation>();
  registry.add<Helpers::Parallax>();
  registry.add<FollowCamera>();
  registry.add<FollowPoints>();
  registry.add<RespawnInStartPosition>();
  registry.add<ObjectPooling>();
  registry.add<AutoDestroyAudio>();
  registry.add<AutoDestroyAudioObject>();
  registry.add<AutoDestroyParticleSystem>();
  registry.add<ForceRotationIdentity>();
  registry.add<FixedSkeletonUtilityEyeConstraint>();
}

}  // namespace vb
