/*
 * Hands the opening of the policy to the parental gate as its guarded action.
 */
#include "game/model/privacy_policy_button.h"

#include "engine/core/log.h"
#include "engine/scene/reflect_impl.h"
#include "game/model/main_model.h"
#include "game/model/parental_control.h"

namespace vb::Model {

VB_REFLECT(PrivacyPolicyButton) { r.method("open", &PrivacyPolicyButton::open); }

void PrivacyPolicyButton::open() {
  MainModel* root = MainModel::instance;
  ParentalControl* gate = root ? root->parentalControl.get() : nullptr;
  if (!gate) {
    Log::warning("PrivacyPolicyButton '" + object().name() + "': no parental gate, so the policy is not opened");
    return;
  }
  // The model is looked up again when the gate is answered, as it may have gone since the tap.
  gate->guard([] {
    if (MainModel* model = MainModel::instance) model->openPrivatePolicy();
  });
}

}  // namespace vb::Model
