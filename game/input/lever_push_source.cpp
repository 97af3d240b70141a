/*
 * Defines the one shared handle to the newest source and reflects the two push flags together with
 * their setters.
 */
#include "game/input/lever_push_source.h"

#include "engine/scene/reflect_impl.h"

namespace vb {

Handle<LeverPushSource> LeverPushSource::current_;

VB_REFLECT(LeverPushSource) {
  r.field("PushLeft", &LeverPushSource::PushLeft)
      .field("PushRigh", &LeverPushSource::PushRigh)
      .method("pushLeft", &LeverPushSource::pushLeft)
      .method("pushRight", &LeverPushSource::pushRight);
}

}  // namespace vb
