#include "game/minigames/placeholder/game_controller_placeholder.h"

#include "engine/render/text_renderer.h"
#include "engine/scene/reflect_impl.h"

namespace vb {

VB_REFLECT(GameControllerPlaceholder) {
  r.field("minigameName", &GameControllerPlaceholder::minigameName).field("label", &GameControllerPlaceholder::label);
}

void GameControllerPlaceholder::Init() {
  object().setActive(true);
  if (Object* panel = minigamePanel.get()) panel->setActive(true);
  if (TextRenderer* text = label.get()) text->text = minigameName;
}

void GameControllerPlaceholder::Exit() {
  cancelInvoke();
  if (Object* panel = minigamePanel.get()) panel->setActive(false);
  object().setActive(false);
}

}  // namespace vb
