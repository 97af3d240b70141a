/*
 * Sequences the start scene around its video. PlayVideo polls the player until it is ready, then
 * starts the loader's routine and the video side by side. The end of the video sets the loader's
 * isVideoLoaded, which ends the loader's own wait.
 */
#include "game/shell/start/intro.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/platform/video_player.h"
#include "engine/scene/reflect_impl.h"
#include "engine/scene/scene_manager.h"
#include "game/shell/start/load_intro.h"

namespace vb {

namespace {
constexpr float kPoll = 0.1f;
}

VB_REFLECT(Intro) { r.field("prepareTimeout", &Intro::prepareTimeout).method("PlayVideo", &Intro::PlayVideo); }

void Intro::onEnable() {
  if (!firstEnable_) return;
  firstEnable_ = false;
  loadIntro = Handle<LoadIntro>(world().findFirstOfType<LoadIntro>());
  vp = Handle<VideoPlayer>(object().getComponent<VideoPlayer>());
  if (!loadIntro) Log::error("Intro on '" + object().name() + "': no LoadIntro in the scene");
  startRoutine(PlayVideo(), "PlayVideo");
}

Routine Intro::PlayVideo() {
  VideoPlayer* player = vp.get();
  if (player) player->prepare();
  float waited = 0;
  // The handle is read again on each pass because the player can disappear during a wait; a
  // missing player counts as not ready, so it also runs into the timeout.
  while (!(player = vp.get()) || !player->isPrepared()) {
    if (waited >= prepareTimeout) {
      Log::warning("Intro on '" + object().name() + "': the video did not get ready; loading without it");
      if (LoadIntro* loader = loadIntro.get()) {
        loader->isVideoLoaded = true;
        // Loads directly, without the delays in LoadNewScene that are timed to the video. At the
        // default 5 s this comes after about fifty polls.
        SceneManager::of(world()).loadSceneAsync(loader->scene);
      }
      if (Object* o = player ? &player->object() : nullptr) o->setActive(false);
      co_return;
    }
    co_await wait(kPoll);
    waited += kPoll;
  }
  if (LoadIntro* loader = loadIntro.get()) loader->startRoutine(loader->LoadNewScene(), "LoadNewScene");
  player->endReached.add(this, &Intro::videoEnded);
  player->play();
}

void Intro::videoEnded(VideoPlayer&) {
  if (LoadIntro* loader = loadIntro.get()) loader->isVideoLoaded = true;
  if (VideoPlayer* player = vp.get()) player->object().setActive(false);
}

}  // namespace vb
