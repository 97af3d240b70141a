/*
 * Joins the engine's separate parts into a running world and feeds it from SDL. Component types
 * are registered first, then createEngineSystems starts the platform, adds the systems in frame
 * order and leaves pointers to three of them in EngineSystems. pumpPlatformEvents uses those
 * pointers on each pass of the main loop to route window, key and app-lifecycle events, skipping a
 * system whose pointer is null.
 */
#include "engine/app/engine_setup.h"

#include <SDL.h>

#include <filesystem>

#include "engine/anim/register.h"
#include "engine/app/command_line.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/register.h"
#include "engine/core/asset_checks.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/body2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/register.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/deployment_settings.h"
#include "engine/platform/platform.h"
#include "engine/platform/register.h"
#include "engine/platform/vibrator.h"
#include "engine/render/register.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_cache.h"
#include "engine/scene/scene_checks.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/templates.h"
#include "engine/tween/body_hooks.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/register.h"

namespace vb {

// runGame calls this before the game's own registration and before any scene or asset check needs
// the types.
void registerEngineComponents() {
  registerPlatformComponents();
  registerRenderComponents();
  registerAudioComponents();
  registerAnimComponents();
  registerUiComponents();
  registerPhysicsComponents();
}

// Body tweens move bodies through the physics room, which the tween room does not see.
void connectBodyTweens() {
  // The hooks are one global set, so calling this again just assigns them anew. Each cast is
  // unchecked: the component handed to a hook must be a Body2D.
  auto& hooks = BodyTweenHooks::global();
  hooks.position = [](Component& c) { return static_cast<Body2D&>(c).position(); };
  hooks.moveTo = [](Component& c, Vec2 p) { static_cast<Body2D&>(c).movePosition(p); };
  hooks.rotation = [](Component& c) { return static_cast<Body2D&>(c).rotation(); };
  hooks.rotateTo = [](Component& c, float degrees) { static_cast<Body2D&>(c).moveRotation(degrees); };
}

// Adds the checks without running them; runAssetChecks does that. The global cache is left eager,
// which suits runGame because it exits after the checks.
void addEngineAssetChecks() {
  // Every SVG is rasterised while checked, so that one the rasteriser rejects is reported.
  SpriteCache::global().setEager(true);
  addSceneAssetChecks();
  addAudioAssetChecks();
  addAnimAssetChecks();
}

// On false, out.input is already set while render and audio are still null, so the caller should
// give up on the world, as runGame does.
bool createEngineSystems(World& world, const Options& options, const std::string& title, const std::string& dataFolder,
                         EngineSystems& out) {
  PlatformSetup platform;
  // With a data folder the defaults come from its config/ alone, and no search takes place.
  platform.defaultsFile = dataFolder.empty() ? DeploymentSettings::findDefaultFile({})
                                             : (std::filesystem::path(dataFolder) / "config" / "default.json").string();
  platform.dataDir = options.dataDir;
  platform.configFile = options.config;
  platform.eventsOut = options.eventsOut;
  platform.lang = options.lang;
  platform.headless = options.headless;
  // Receives --data-dir, so it has to run before DataFolder::path() is asked below.
  startPlatform(platform);
  // Rasterised sprites are kept in the data folder between runs.
  if (std::string data = DataFolder::path(); !data.empty())
    SpriteCache::global().setDiskFolder((std::filesystem::path(data) / "sprite-pixels").string());

  if (fileExists(assetPath("sorting_layers.json"))) SortingLayers::loadFromFile(assetPath("sorting_layers.json"));

  // Systems in the order they act within each frame step.
  addPlatformSystems(world);  // frame begin: worker results reach the main thread
  // SDL reads many hints when a subsystem starts, so they are set before the input system and the
  // window are created.
  Input::configureSdlHints();
  out.input = world.addSystem<Input>();                       // frame begin: input sampled
  world.addSystem<UIEventSystem>(world);                      // frame begin: pointer events reach UI elements
  PhysicsSystem* physics = world.addSystem<PhysicsSystem>();  // step 2: fixed steps
  connectBodyTweens();
  world.addSystem<TweenSystem>();   // step 6
  world.addSystem<CanvasSystem>();  // before drawing: canvases lay out
  std::unique_ptr<RenderBackend> backend =
      options.headless
          ? RenderSystem::createHeadless(options.width, options.height, options.nullRenderer, options.screenScale)
          : RenderSystem::createWindow(title, options.width, options.height, options.softwareRenderer);
  if (!backend) {
    Log::error("could not open the screen");
    return false;
  }
  out.render = world.addSystem<RenderSystem>(std::move(backend));  // step 8
  // runGame accepts --audio-out with the loopback output alone, which is what a headless run gets
  // here.
  out.audio = world.addSystem<AudioSystem>(options.headless ? AudioOutput::Loopback : AudioOutput::Device);
  // The results of these two calls are dropped; they are made here for their place in the order.
  SceneManager::of(world);  // step 9: scene loads
  TemplateStore::of(world);
  if (!options.headless) {
    if (fileExists(assetPath("icon.svg"))) out.render->setWindowIcon(assetPath("icon.svg"));
    out.input->openAccelerometer();
    // F3 shows every collider, trigger and joint over the frame.
    Input* input = out.input;
    physics->showDebugOverlayIn(*out.render, [input] { return input->getKeyDown("f3"); });
  }
  return true;
}

bool pumpPlatformEvents(World& world, EngineSystems& systems) {
  // Without SDL video there are no window events to poll, so such a run ends at its frame limit.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  bool quit = false;
  SDL_Event e;
  // Drains the whole queue: a quit is remembered rather than returned at once, so events behind it
  // are still delivered.
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && systems.render) {
          int w = 0, h = 0;
          SDL_GetWindowSizeInPixels(systems.render->window(), &w, &h);
          systems.render->resize(w, h);
          // w is in pixels and data1 in window points: 2560 pixels over 1280 points gives 2 pixels
          // per point. The test keeps a zero width from dividing.
          if (systems.input && e.window.data1 > 0) systems.input->setPixelsPerPoint(float(w) / e.window.data1);
          if (systems.onResize) systems.onResize(w, h);
        }
        break;
      case SDL_KEYDOWN:
        // F11 is the window's own: full screen and back, never the game's.
        if (e.key.keysym.sym == SDLK_F11) {
          // Repeats are ignored, or holding the key would flip the window back and forth.
          if (!e.key.repeat && systems.render) systems.render->toggleFullscreen();
        } else if (systems.input) {
          systems.input->handleEvent(e);
        }
        break;
      // Sound stops before the world hears of the pause, and starts again before it hears of the
      // return.
      case SDL_APP_WILLENTERBACKGROUND:
        if (systems.input) systems.input->handleEvent(e);
        if (systems.audio) systems.audio->setPaused(true);
        world.notifyPause(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        if (systems.audio) systems.audio->setPaused(false);
        world.notifyPause(false);
        break;
      default:
        if (systems.input) systems.input->handleEvent(e);
    }
  }
  return quit;
}

// Also false when there is no render system.
bool saveScreenshot(EngineSystems& systems, const std::string& path) {
  return systems.render && systems.render->saveScreenshot(path);
}

void shutdownEngineSystems(World& world, EngineSystems& systems) {
  (void)world;
  (void)systems;
  // The vibrator is a global object outside the world, so it is stopped explicitly.
  Vibrator::global().shutdown();
}

}  // namespace vb
