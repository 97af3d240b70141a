#pragma once
// Start scene with an intro video: prepares it, and once it is ready starts the
// loader and the video; at the video's end it hides the video. A video that
// never gets ready is given up after prepareTimeout seconds and the next scene
// loads anyway.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/sched/routine.h"

namespace vb {

class LoadIntro;
class VideoPlayer;

class Intro : public Component {
  VB_COMPONENT(Intro, Component)
 public:
  // Seconds to wait for the video to get ready before loading without it.
  float prepareTimeout = 5;

  // The video player on this object.
  Handle<VideoPlayer> vp;
  // The scene's loader.
  Handle<LoadIntro> loadIntro;

  // Prepares the video, checks every 0.1 s, then plays it and starts the loader.
  Routine PlayVideo();

 protected:
  void onEnable() override;

 private:
  void videoEnded(VideoPlayer& player);
  bool firstEnable_ = true;
};

}  // namespace vb
