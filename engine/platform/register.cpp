/*
 * Registers VideoPlayer with the global component registry when registerPlatformComponents is
 * called.
 */
#include "engine/platform/register.h"

#include "engine/core/reflect.h"
#include "engine/platform/video_player.h"

namespace vb {

void registerPlatformComponents() { ComponentRegistry::global().add<VideoPlayer>(); }

}  // namespace vb
