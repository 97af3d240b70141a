/*
 * Adds the language manager, the text component it drives, the main model, the parental gate and
 * the policy button to the global registry; the music components have their own function.
 */
#include "game/model/register.h"

#include "engine/core/reflect.h"
#include "game/model/main_model.h"
#include "game/model/multilanguage_manager.h"
#include "game/model/multilanguage_text.h"
#include "game/model/parental_control.h"
#include "game/model/privacy_policy_button.h"

namespace vb {

void registerModelComponents() {
  auto& registry = ComponentRegistry::global();
  registry.add<Model::MultilanguageManager>();
  registry.add<Model::MultilanguageText>();
  registry.add<Model::MainModel>();
  registry.add<Model::ParentalControl>();
  registry.add<Model::PrivacyPolicyButton>();
}

}  // namespace vb
