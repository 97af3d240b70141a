#pragma once
// Lays out the main menu's icons from the catalogue: one copy of iconTemplate
// per row that has an icon, in catalogue order, `columns` to a row (a short
// last row is centred), with the row's skin, press sound and label in the
// current language; a press opens the row's index through the menu. The
// column's height follows the number of rows. Labels follow the language each
// time the grid is shown.
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace vb {

class GameControllerMain;

class MenuIconGrid : public Component {
  VB_COMPONENT(MenuIconGrid, Component)
 public:
  // The icon to copy ("@templates/menu/menu_icon.json").
  Handle<Object> iconTemplate;
  // The menu whose touchButton a press calls.
  Handle<GameControllerMain> menu;
  // Icons per row.
  int columns = 5;
  // Distance between icon centres across and down, canvas units.
  Vec2 spacing{184, 200};
  // Anchored y of the first row's centres, canvas units (the column's top is 0).
  float firstRowY = -108;
  // Space below the last row's centres, canvas units.
  float bottomMargin = 132;

  // Sets every label to its row's display name in the current language.
  void refreshLabels();

 protected:
  void onCreate() override;
  void onEnable() override;
  // The first show can come before the language service starts (the hub selects the menu
  // when it is enabled); starting comes after it.
  void onStart() override { refreshLabels(); }

 private:
  void build();
  bool built_ = false;
  // Each icon made, with the catalogue index it opens.
  std::vector<std::pair<Handle<Object>, int>> icons_;
};

}  // namespace vb
