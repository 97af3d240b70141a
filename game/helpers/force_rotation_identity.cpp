/*
 * Writes zero world angles on each update, cancelling any inherited turn.
 */
#include "game/helpers/force_rotation_identity.h"

#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(ForceRotationIdentity) {}

void ForceRotationIdentity::onUpdate() { transform().setEulerAngles({0, 0, 0}); }

}  // namespace vb
