/*
 * Makes the ZumtekoAds component type known to the process-wide component registry.
 */
#include "game/model/cross_promotion/register.h"

#include "engine/core/reflect.h"
#include "game/model/cross_promotion/zumteko_ads.h"

namespace vb {

void registerCrossPromotionComponents() { ComponentRegistry::global().add<Model::ZumtekoAds>(); }

}  // namespace vb
