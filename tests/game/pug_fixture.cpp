/*
 * Builds a world around the pug band's template and lets tests enter it, step time, find objects
 * and touch them. The constructor changes the global asset root and the destructor restores it;
 * enter() must come before play.
 */
#include "tests/game/pug_fixture.h"

#include <filesystem>
#include <stdexcept>

#include "engine/app/engine_setup.h"
#include "engine/audio/audio_system.h"
#include "engine/core/files.h"
#include "engine/render/screen.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween_system.h"
#include "game/input/touch_handler.h"
#include "game/register.h"

namespace vb::test {

PugFixture::PugFixture() {
  savedRoot = assetRoot();
  // Three parent_path calls climb from this file through tests/game and tests to the project root,
  // so moving the file to another depth breaks the path.
  setAssetRoot((std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets").string());
  registerEngineComponents();
  registerGameComponents();
  Screen::set(1280, 720, 1);
  world.addSystem<TweenSystem>();
  world.addSystem<AudioSystem>(AudioOutput::Loopback);
  Object* source = TemplateStore::of(world).load("templates/minigames/puginstruments.json");
  if (!source) {
    // googletest's ASSERT macros cannot be used in a constructor, so the failure is recorded and
    // the return is explicit.
    ADD_FAILURE() << "the pug band's template does not load";
    return;
  }
  Object* copy = instantiate(*source);
  pug = copy->getComponent<GameControllerPugInstrumets>();
  if (!pug) ADD_FAILURE() << "no GameControllerPugInstrumets on the template's root";
}

PugFixture::~PugFixture() { setAssetRoot(savedRoot); }

void PugFixture::enter() {
  pug->isNewState();
  pug->Init();
}

void PugFixture::frames(float seconds) {
  // Adding 0.5 rounds to the nearest frame, so a quotient of 5.9999 gives 6 and not 5.
  int n = static_cast<int>(seconds / kFrame + 0.5f);
  for (int i = 0; i < n; ++i) world.runFrame(kFrame);
}

Object& PugFixture::at(const std::string& path) const {
  Object* o = pug->object().find(path);
  if (!o) throw std::runtime_error("no object '" + path + "' in the pug band");
  return *o;
}

Vec2 PugFixture::pointOf(const std::string& path) const {
  Vec3 p = at(path).transform().position();
  return {p.x, p.y};
}

// The touch goes straight to the handler as finger 0, with no matching end.
void PugFixture::touch(const std::string& path) { pug->touchHandler->dispatch(0, pointOf(path), TouchPhase::Began); }

}  // namespace vb::test
