/*
 * Turns its object into a button that opens a panel: the first enable finds or adds the button and
 * sound source, then links clicks to ShowPanel.
 */
#include "game/helpers/open_panel.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/reflect_impl.h"
#include "engine/ui/button.h"

namespace vb {

VB_REFLECT(OpenPanel) {
  r.field("panel", &OpenPanel::panel).field("sound", &OpenPanel::sound).method("ShowPanel", &OpenPanel::ShowPanel);
}

void OpenPanel::onEnable() {
  // A second listener would run ShowPanel twice per click.
  if (initialised_) return;
  initialised_ = true;
  button = object().getComponent<UIButton>();
  if (!button) button = object().addComponent<UIButton>();
  if (sound) {
    audio = object().addComponent<AudioSource>();
    audio->clip = sound;
  }
  // The handle is checked at click time, so a button that outlives this component does nothing.
  Handle<OpenPanel> self(this);
  button->onClick.addListener([self] {
    if (OpenPanel* me = self.get()) me->ShowPanel();
  });
}

void OpenPanel::ShowPanel() {
  if (Object* p = panel.get()) p->setActive(true);
  if (audio) audio->play();
}

}  // namespace vb
