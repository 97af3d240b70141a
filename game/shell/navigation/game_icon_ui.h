#pragma once
// An icon of the scene-based menu: a click opens the minigame scene its name
// gives ("Icon-MgPrefix-Suffix" opens "MgPrefixSuffix") behind the loading
// screen. Acts only when the settings say the menu was scrolled.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

namespace vb {

class GameIconUI : public Component, public PointerClickHandler, public PointerEnterHandler, public PointerUpHandler {
  VB_COMPONENT(GameIconUI, Component)
 public:
  // Settings key that must hold 1 for a click to act.
  static constexpr const char* SCROLLED_MENU_KEY = "ScrolledMenu";
  // Settings key that keeps the icon grid's vertical position.
  static constexpr const char* MENU_Y_POS_KEY = "MenuYPos";
  // The scroll content whose position is kept.
  static constexpr const char* ICONS_GRID_NAME = "IconsGrid";

  // The scene prefix and suffix an icon name gives; none when the name is not "a-Mg…-b".
  struct SceneName {
    std::string prefix;
    std::string suffix;
  };
  static std::optional<SceneName> parseIconName(const std::string& name);

  void onPointerClick(const PointerEvent& e) override;
  void onPointerEnter(const PointerEvent&) override {}
  void onPointerUp(const PointerEvent&) override {}
};

}  // namespace vb
