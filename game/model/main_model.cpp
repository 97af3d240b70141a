/*
 * Keeps one services root alive across scene loads and ties it to the panels of whichever scene is
 * loaded. Creation claims the shared instance, start brings up the language, touch and ad services
 * and then looks for the panels, and each later scene load fills the panel references that have
 * become empty. Opening the privacy policy runs as a routine that waits for a network probe and
 * then a download before it shows a panel.
 */
#include "game/model/main_model.h"

#include "engine/core/log.h"
#include "engine/platform/deployment_settings.h"
#include "engine/platform/host_bridge.h"
#include "engine/platform/web.h"
#include "engine/scene/reflect_impl.h"
#include "engine/ui/text.h"
#include "game/helpers/tools.h"
#include "game/input/touch_handler_extended.h"
#include "game/model/multilanguage_manager.h"
#include "game/model/multilanguage_sounds.h"
#include "game/model/multilanguage_strings.h"
#include "game/model/parental_control.h"

namespace vb::Model {

MainModel* MainModel::instance = nullptr;

namespace {
// The first object of that name in the subtree, hidden ones included.
Object* findNamed(Object& o, const std::string& name) {
  // The object itself is tested before its children, depth first, so a parent wins over a
  // descendant of the same name.
  if (o.name() == name) return &o;
  for (const auto& child : o.children())
    if (Object* found = findNamed(*child, name)) return found;
  return nullptr;
}
}  // namespace

VB_REFLECT(MainModel) {
  r.field("parentalControl", &MainModel::parentalControl)
      .field("privatePolicy", &MainModel::privatePolicy)
      .field("privatePolicyModal", &MainModel::privatePolicyModal)
      .field("noNetworkModal", &MainModel::noNetworkModal)
      .method("openPrivatePolicy", &MainModel::openPrivatePolicy)
      .method("getPrivatePolicy", &MainModel::getPrivatePolicy);
}

void MainModel::onCreate() {
  // A scene may bring its own root when one already lives; the newcomer removes itself and leaves
  // the pointer alone.
  if (instance && instance != this) {
    object().destroy();
    return;
  }
  instance = this;
  if (!object().parent()) World::current().keepAcrossLoads(object());
}

void MainModel::onDestroy() {
  // A rejected duplicate also gets here, and the test keeps it from clearing the surviving root's
  // pointer.
  if (instance == this) instance = nullptr;
}

void MainModel::onStart() {
  // A duplicate that is already marked for destruction must not start the services again.
  if (instance != this) return;
  MultilanguageManager::Init();
  MultilanguageSounds::Init();
  MultilanguageStrings::Init();
  TouchHandlerExtended::Init();
  Log::info("start-mainModel");
  startRoutine(loadAdmob(), "loadAdmob");
  activity = &HostBridge::global();
  findSceneParts();
  if (parentalControl) registerDebugSecretAction();
  // Set last: until then onSceneLoaded does nothing, since this method makes the first search
  // itself.
  started_ = true;
}

void MainModel::closeParentalGate() {
  if (!instance || !instance->parentalControl) return;
  ParentalControl* gate = instance->parentalControl.get();
  gate->closeUnlockPanel();
  gate->object().setActive(false);
}

void MainModel::onSceneLoaded(const std::string&) {
  if (instance != this || !started_) return;
  ParentalControl* before = parentalControl.get();
  findSceneParts();
  // The action is added only when the search found another gate than before. A gate that lived
  // through the load already holds the action and would otherwise get it twice.
  if (parentalControl && parentalControl.get() != before) registerDebugSecretAction();
}

void MainModel::findSceneParts() {
  World& world = World::current();
  // Each reference is searched for only while it is empty, so one set by hand or still alive is
  // kept.
  if (!parentalControl) parentalControl = world.findFirstOfType<ParentalControl>(true);
  auto byName = [&](const char* name) -> Object* {
    for (Object* root : world.roots())
      if (Object* o = findNamed(*root, name)) return o;
    return nullptr;
  };
  if (!privatePolicyModal) privatePolicyModal = byName(PRIVACY_MODAL_NAME);
  if (!noNetworkModal) noNetworkModal = byName(NO_NETWORK_MODAL_NAME);
  // Must follow the modal's lookup, because the text is searched for beneath that panel, hidden
  // ones included.
  if (!privatePolicy && privatePolicyModal) privatePolicy = privatePolicyModal->getComponentInChildren<UIText>(true);
}

void MainModel::registerDebugSecretAction() {
  auto code = DeploymentSettings::global().getIntList("debug_secret_code");
  // The length must match exactly, as the copy below fills a fixed array without checking. An
  // empty list means no code is configured and passes without a warning.
  if (code.size() != SecretAction::SECRET_CODE_LENGTH) {
    if (!code.empty()) Log::warning("MainModel: debug_secret_code needs 7 keys; no debug action");
    return;
  }
  SecretAction action;
  std::copy(code.begin(), code.end(), action.secretCode.begin());
  action.secretActionCallback = [this] {
#ifdef NDEBUG
    Log::info("debug secret action: inert in release builds");
#else
    Log::info("debug secret action");
    if (activity) activity->runOnUiThread([] {});
#endif
  };
  parentalControl->addSecretAction(std::move(action));
}

void MainModel::openPrivatePolicy() { startRoutine(getPrivatePolicy(), "getPrivatePolicy"); }

Routine MainModel::getPrivatePolicy() {
  auto probe = Tools::internetNetworkAvailable();
  co_await untilProbed(probe);
  if (!probe->available()) {
    if (auto* modal = noNetworkModal.get()) modal->setActive(true);
    co_return;
  }
  auto request = Web::global().getText(DeploymentSettings::global().getString("maker_host") + PRIVACY_POLICY_PATH);
  co_await untilDone(request);
  std::string text = request && request->ok() ? request->body() : std::string(DOWNLOAD_ERROR_TEXT);
  // The handles are read after the waits, not before, because the scene and its panels may have
  // changed during the download.
  if (auto* label = privatePolicy.get()) label->text = text;
  if (auto* modal = privatePolicyModal.get()) modal->setActive(true);
}

}  // namespace vb::Model
