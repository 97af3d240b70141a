#pragma once
// Start scene with a logo: shows it for half a second, then changes scene
// through its own ChangeScene and raises onHide.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/scene/event_list.h"
#include "engine/sched/routine.h"

namespace vb {

class ChangeScene;
class UIImage;

class LoadScreen : public Component {
  VB_COMPONENT(LoadScreen, Component)
 public:
  // Raised once the change of scene has been asked for.
  EventList onHide;

  // The logo: the image on this object.
  Handle<UIImage> image;
  // The logo's colour when first enabled.
  Color logoColor;
  // Every image of this object and its children.
  std::vector<Handle<UIImage>> imageChilds;
  // The ChangeScene on this object.
  Handle<ChangeScene> changeScene;

  // Sets the alpha (0..1) of the logo and of every image, keeping their colours.
  void fade(float alpha);
  // Waits 0.5 s, changes scene, raises onHide.
  Routine hide();

 protected:
  void onEnable() override;

 private:
  bool firstEnable_ = true;
};

}  // namespace vb
