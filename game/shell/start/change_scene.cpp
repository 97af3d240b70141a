/*
 * Wires a button, an optional fade and an optional sound together the first time the component is
 * enabled. Without a fade, a click or load() goes straight to LoadScene; with one, they only begin
 * the fade, and its covered callback calls LoadScene. The callbacks hold a handle to the
 * component, not a raw pointer, and check it on each call.
 */
#include "game/shell/start/change_scene.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/reflect_impl.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "game/shell/start/fade_transition.h"

namespace vb {

VB_REFLECT(ChangeScene) {
  r.field("sceneName", &ChangeScene::sceneName)
      .field("runOnClick", &ChangeScene::runOnClick)
      .field("hasFadeTransition", &ChangeScene::hasFadeTransition)
      .field("fade", &ChangeScene::fade)
      .field("beforeChange", &ChangeScene::beforeChange)
      .field("sound", &ChangeScene::sound)
      .method("load", static_cast<void (ChangeScene::*)(const std::string&)>(&ChangeScene::load))
      .method("LoadScene", &ChangeScene::LoadScene);
}

void ChangeScene::onEnable() {
  // Setup runs once; a second pass would add the click listener and the audio source again.
  if (!firstEnable_) return;
  firstEnable_ = false;
  UIButton* b = object().getComponent<UIButton>();
  if (!b && runOnClick) b = object().addComponent<UIButton>();
  button = Handle<UIButton>(b);
  Handle<ChangeScene> self(this);
  if (hasFadeTransition) {
    Object* source = fade.get();
    if (source && source->getComponent<FadeTransition>()) {
      // The fade runs on a copy, so the template object keeps its own state and callbacks.
      Object* copy = instantiate(*source, source->transform().position(), 0);
      fadeCopy = Handle<FadeTransition>(copy ? copy->getComponent<FadeTransition>() : nullptr);
      if (FadeTransition* f = fadeCopy.get()) {
        // A scene fade outlives the scene this component belongs to, so the callback must cope
        // with the component being gone.
        f->fadeOutCallback = [self] {
          if (ChangeScene* c = self.get()) c->LoadScene();
        };
        if (runOnClick && b)
          b->onClick.addListener([self] {
            ChangeScene* c = self.get();
            if (!c) return;
            if (FadeTransition* fc = c->fadeCopy.get()) fc->BeginFade();
            c->playSound();
          });
      }
    } else {
      Log::error("ChangeScene on '" + object().name() + "': Add FadeTransition obj, or unselect hasFadeTransition");
    }
  } else if (runOnClick && b) {
    b->onClick.addListener([self] {
      ChangeScene* c = self.get();
      if (!c) return;
      c->LoadScene();
      c->playSound();
    });
  }
  if (sound) {
    AudioSource* source = object().addComponent<AudioSource>();
    source->clip = sound;
    // Keeps the sound silent until playSound() asks for it.
    source->playOnShow = false;
    audio = Handle<AudioSource>(source);
  }
}

void ChangeScene::load(const std::string& name) {
  sceneName = name;
  load();
}

void ChangeScene::load() {
  if (hasFadeTransition) {
    if (FadeTransition* f = fadeCopy.get()) f->BeginFade();
  } else {
    LoadScene();
  }
  playSound();
}

void ChangeScene::LoadScene() {
  // The listeners run before sceneName is read, so a name they set here is the one that loads.
  beforeChange.invoke();
  SceneManager::of(world()).loadScene(sceneName);
}

void ChangeScene::playSound() {
  if (AudioSource* a = audio.get()) a->play();
}

}  // namespace vb
