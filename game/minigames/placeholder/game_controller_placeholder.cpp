/*
 * Shows the minigame and writes its name on the label, on opening and again at start.
 */
#include "game/minigames/placeholder/game_controller_placeholder.h"

#include "engine/render/text_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "game/model/catalogue.h"
#include "game/model/multilanguage_manager.h"

namespace vb {

VB_REFLECT(GameControllerPlaceholder) {
  r.field("minigameName", &GameControllerPlaceholder::minigameName).field("label", &GameControllerPlaceholder::label);
}

void GameControllerPlaceholder::Init() {
  showMinigame();
  showName();
}

void GameControllerPlaceholder::showName() {
  if (TextRenderer* text = label.get()) {
    // Without a language service the catalogue is asked for language 0; an own minigameName wins
    // over the catalogue in either case.
    const auto* languages = Model::MultilanguageManager::instance;
    text->text = !minigameName.empty()
                     ? minigameName
                     : Catalogue::global().displayName(catalogueIndex, languages ? languages->language() : 0);
  }
}

}  // namespace vb
