/*
 * Builds a grid of slot buttons on the first visit and opens the slot whose button is touched. The
 * slot number travels in the button's object name: buildButtons writes it, and touchBegan reads it
 * back through slotOf and passes it to press. Init and Exit switch the panel, the touch handler
 * and the win LEDs on and off.
 */
#include "game/minigames/placeholder/game_controller_placeholder_menu.h"

#include <cctype>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_field.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/reflect_impl.h"
#include "game/input/touch_handler.h"
#include "game/minigames/placeholder/game_controller_placeholder.h"
#include "game/shell/game.h"
#include "game/shell/game_data.h"
#include "game/shell/game_ui.h"

namespace vb {

VB_REFLECT(GameControllerPlaceholderMenu) {
  r.field("hub", &GameControllerPlaceholderMenu::hub)
      .field("buttonSprite", &GameControllerPlaceholderMenu::buttonSprite)
      .field("columns", &GameControllerPlaceholderMenu::columns)
      .field("spacing", &GameControllerPlaceholderMenu::spacing)
      .field("firstButton", &GameControllerPlaceholderMenu::firstButton)
      .field("buttonSize", &GameControllerPlaceholderMenu::buttonSize)
      .method("press", &GameControllerPlaceholderMenu::press);
}

namespace {
const char* kButtonPrefix = "Slot";

// The slot of a button from the digits of its name; -1 for anything else.
int slotOf(const Object& o) {
  const std::string& name = o.name();
  if (name.rfind(kButtonPrefix, 0) != 0) return -1;
  std::string digits;
  for (char c : name)
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  return digits.empty() ? -1 : std::stoi(digits);
}
}  // namespace

// Without a TouchHandler no touch is listened for, but press still works when called directly.
void GameControllerPlaceholderMenu::onCreate() {
  touchHandler_ = object().getComponent<TouchHandler>();
  if (!touchHandler_) {
    Log::error("GameControllerPlaceholderMenu '" + object().name() + "': needs a TouchHandler on its object");
    return;
  }
  touchHandler_->touchBegan.add(this, &GameControllerPlaceholderMenu::touchBegan);
}

void GameControllerPlaceholderMenu::buildButtons() {
  built_ = true;
  const int count = static_cast<int>(GameData::appNames().size());
  // A column count of zero or less becomes one, since the cell is divided by it below.
  const int perRow = columns > 0 ? columns : 1;
  // Slot 0 gets no button, so cells run one behind slots. With the default layout slot 9 is cell
  // 8, which is column 1 of row 1, centred at x = -6.6 + 2.2 = -4.4 and y = 3.1 - 1.55 = 1.55.
  for (int index = 1; index < count; ++index) {
    int cell = index - 1;
    Object* button = world().createObject(kButtonPrefix + std::to_string(index), &object());
    button->transform().setLocalPosition(Vec3{firstButton.x + spacing.x * static_cast<float>(cell % perRow),
                                              firstButton.y - spacing.y * static_cast<float>(cell / perRow), 0});
    auto* face = button->addComponent<SpriteRenderer>();
    face->sprite = buttonSprite;
    face->sortingLayer = "UI";
    if (buttonSprite) {
      Vec2 size = buttonSprite->size();
      if (size.x > 0 && size.y > 0)
        button->transform().setLocalScale(Vec3{buttonSize.x / size.x, buttonSize.y / size.y, 1});
    }
    // The collider size is in the button's local units, so the scale is divided out again: a
    // sprite 4.2 wide is scaled by 0.5 to be 2.1 wide, and its collider is 2.1 / 0.5 = 4.2
    // locally. The label takes the inverse scale so that its text is not stretched.
    Vec3 scale = button->transform().localScale();
    button->addComponent<BoxCollider2D>()->size = {buttonSize.x / scale.x, buttonSize.y / scale.y};
    Object* label = world().createObject("Label", button);
    label->transform().setLocalScale(Vec3{1 / scale.x, 1 / scale.y, 1});
    auto* text = label->addComponent<TextRenderer>();
    text->text = std::to_string(index) + "\n" + slotTitle(index);
    text->fontSize = 0.21f;
    text->color = Color{0.35f, 0.16f, 0.45f, 1};
    text->bold = true;
    text->sortingLayer = "UI";
    text->sortingOrder = 1;
  }
}

// The name a child reads on the button: the placeholder's, else the analytics name.
std::string GameControllerPlaceholderMenu::slotTitle(int index) const {
  // Relies on the hub's children standing in slot order, child `index` being slot `index`.
  Game* game = hub.get();
  Object* slot = game ? game->object().child(static_cast<std::size_t>(index)) : nullptr;
  auto* placeholder = slot ? slot->getComponent<GameControllerPlaceholder>() : nullptr;
  return placeholder && !placeholder->minigameName.empty() ? placeholder->minigameName : GameData::appName(index);
}

void GameControllerPlaceholderMenu::Init() {
  object().setActive(true);
  // The buttons are made once and kept, so later visits reuse them with the titles of the first.
  if (!built_) buildButtons();
  if (Object* panel = minigamePanel.get()) panel->setActive(true);
  pressed_ = false;
  if (touchHandler_) touchHandler_->SetActive(true);
  if (GameUI* ui = hub ? hub->gameUI.get() : nullptr) ui->initLedsWin();
}

void GameControllerPlaceholderMenu::Exit() {
  if (GameUI* ui = hub ? hub->gameUI.get() : nullptr) ui->stopLedsWin();
  if (touchHandler_) touchHandler_->SetActive(false);
  if (Object* panel = minigamePanel.get()) panel->setActive(false);
  object().setActive(false);
}

void GameControllerPlaceholderMenu::touchBegan(int, Vec2 point) {
  Collider* hit = Physics2D::overlapPoint(point);
  // Only direct children of this object count as buttons; other colliders under the point are
  // ignored.
  if (!hit || hit->object().parent() != &object()) return;
  int index = slotOf(hit->object());
  if (index > 0) press(index);
}

void GameControllerPlaceholderMenu::press(int index) {
  Game* game = hub.get();
  if (pressed_ || !game || !object().activeInHierarchy()) return;
  // Stays set until the next Init, so a second touch cannot start another switch while the first
  // is running.
  pressed_ = true;
  startRoutine(game->selectGameDelay(index), "selectGameDelay");
}

}  // namespace vb
