/*
 * Builds the icon column once from the global Catalogue and keeps handles to the copies with their
 * row indexes. build gives each copy its place, skin, sound and a call to the menu, then sizes the
 * column; refreshLabels walks the kept list and can be repeated, which is how labels follow the
 * language. A row whose skin or sound fails is logged and still gets its icon.
 */
#include "game/shell/menu/menu_icon_grid.h"

#include <algorithm>

#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/reflect_impl.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/model/catalogue.h"
#include "game/model/multilanguage_manager.h"
#include "game/shell/menu/game_controller_main.h"
#include "game/shell/menu/main_button.h"

namespace vb {

VB_REFLECT(MenuIconGrid) {
  r.field("iconTemplate", &MenuIconGrid::iconTemplate)
      .field("menu", &MenuIconGrid::menu)
      .field("columns", &MenuIconGrid::columns)
      .field("spacing", &MenuIconGrid::spacing)
      .field("firstRowY", &MenuIconGrid::firstRowY)
      .field("bottomMargin", &MenuIconGrid::bottomMargin)
      .method("refreshLabels", &MenuIconGrid::refreshLabels);
}

void MenuIconGrid::onCreate() { build(); }

void MenuIconGrid::onEnable() { refreshLabels(); }

void MenuIconGrid::build() {
  if (built_) return;
  // Set before the template check, so a missing template is reported once and not tried again.
  built_ = true;
  const Object* model = iconTemplate.get();
  if (!model) {
    Log::error("MenuIconGrid '" + object().name() + "': needs 'iconTemplate' set in the scene");
    return;
  }
  std::vector<const CatalogueRow*> rows;
  for (const CatalogueRow& row : Catalogue::global().rows())
    if (row.hasIcon()) rows.push_back(&row);
  int perRow = std::max(1, columns);
  int count = static_cast<int>(rows.size());
  // Rounds up: 12 icons at 5 per row give (12 + 4) / 5 = 3 rows.
  int rowCount = (count + perRow - 1) / perRow;
  for (int i = 0; i < count; ++i) {
    const CatalogueRow& row = *rows[static_cast<std::size_t>(i)];
    Object* icon = instantiate(*model, &object());
    icon->setName("Icon" + std::string(row.index < 10 ? "0" : "") + std::to_string(row.index));
    int line = i / perRow, column = i % perRow;
    int inLine = std::min(perRow, count - line * perRow);
    // Centres the row on x = 0: with a spacing of 184, a full row of 5 starts at -2 * 184 = -368,
    // and a last row of 2 sits at -92 and 92.
    float x = (static_cast<float>(column) - static_cast<float>(inLine - 1) / 2) * spacing.x;
    if (auto* rect = RectTransform::on(*icon)) rect->setAnchoredPosition({x, firstRowY - line * spacing.y});
    auto* skeleton = icon->getComponent<SkeletonAnimation>();
    if (skeleton) skeleton->skin = row.iconSkin;
    if (skeleton && !skeleton->setSkin(row.iconSkin))
      Log::error(std::string(Catalogue::FILE) + ": row " + std::to_string(row.index) + ": the menu icon has no skin '" +
                 row.iconSkin + "'");
    if (auto* source = icon->getComponent<AudioSource>()) {
      std::string error;
      source->clip = loadAudioClip(row.iconSound, &error);
      if (!source->clip)
        Log::error(std::string(Catalogue::FILE) + ": row " + std::to_string(row.index) + ": icon sound '" +
                   row.iconSound + "': " + error);
    }
    // The call is stored by component and method name, so both must match what GameControllerMain
    // registers. With no menu set, no call is added.
    if (auto* button = icon->getComponent<MainButton>(); button && menu)
      button->onTouched.calls.push_back(
          {Handle<Object>(&menu->object()), "GameControllerMain", "touchButton", Value{row.index}});
    icon->setActive(true);
    icons_.push_back({Handle<Object>(icon), row.index});
  }
  // Three rows with the default values give 108 + 2 * 200 + 132 = 640 units; the max keeps an
  // empty catalogue from subtracting a row.
  if (auto* rect = RectTransform::on(object()))
    rect->setSizeDelta(
        {rect->sizeDelta.x, -firstRowY + static_cast<float>(std::max(0, rowCount - 1)) * spacing.y + bottomMargin});
  refreshLabels();
}

void MenuIconGrid::refreshLabels() {
  const auto* languages = Model::MultilanguageManager::instance;
  // Language 0 is used until the language service exists.
  int language = languages ? languages->language() : 0;
  const Catalogue& catalogue = Catalogue::global();
  for (const auto& [icon, index] : icons_) {
    Object* label = icon ? icon->find("Label") : nullptr;
    if (auto* text = label ? label->getComponent<UIText>() : nullptr)
      text->text = catalogue.displayName(index, language);
  }
}

}  // namespace vb
