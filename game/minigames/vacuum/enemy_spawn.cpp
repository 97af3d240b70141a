/*
 * Keeps a room supplied with creatures by a single endless routine that copies a random template,
 * adds an Enemy to it and places it at an edge of the room. The entry positions are measured once
 * at creation from the room sprite, so Init must come after that. Stop ends the routine but leaves
 * the creatures already made.
 */
#include "game/minigames/vacuum/enemy_spawn.h"

#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/reflect_impl.h"
#include "game/minigames/vacuum/enemy.h"
#include "game/minigames/vacuum/game_controller_vacuum.h"

namespace vb {

VB_REFLECT(EnemySpawn) {
  r.field("spawnArea", &EnemySpawn::spawnArea)
      .field("enemies", &EnemySpawn::enemies)
      .method("SpawnRoutine", &EnemySpawn::SpawnRoutine)
      .method("SpawnEnemy", &EnemySpawn::SpawnEnemy);
}

namespace {
constexpr float kSpawnRange = 0.35f;  // of the room's width and height
constexpr float kMinWait = 0.1f, kMaxWait = 0.35f;
}  // namespace

void EnemySpawn::onCreate() {
  SpriteRenderer* room = spawnArea.get();
  if (!room) {
    Log::error("EnemySpawn '" + object().name() + "': needs 'spawnArea' set in the scene");
    return;
  }
  const Rect bounds = room->boundsWorld();
  const Vec2 centre = bounds.center();
  spawnX = centre.x + bounds.w / 2;
  spawnY = centre.y + bounds.h / 2;
  spawnRangeX = bounds.w * kSpawnRange;
  spawnRangeY = bounds.h * kSpawnRange;
  centerY_ = centre.y;
  if (enemies.empty()) Log::error("EnemySpawn '" + object().name() + "': needs at least one of 'enemies'");
}

void EnemySpawn::Init() {
  if (SpriteRenderer* room = spawnArea.get())
    for (const auto& child : room->object().children()) child->destroy();
  // Stopping first keeps a repeated Init from leaving two routines running and doubling the rate.
  Stop();
  routine = startRoutine(SpawnRoutine(), "SpawnRoutine");
}

void EnemySpawn::Stop() {
  if (routine) stopRoutine(routine);
  routine = 0;
}

Routine EnemySpawn::SpawnRoutine() {
  for (;;) {
    SpawnEnemy();
    co_await wait(world().random().range(kMinWait, kMaxWait));
  }
}

void EnemySpawn::SpawnEnemy() {
  SpriteRenderer* room = spawnArea.get();
  if (!room || enemies.empty()) return;
  Random& random = world().random();
  Object* model = enemies[static_cast<std::size_t>(random.rangeInt(0, static_cast<int>(enemies.size()) - 1))].get();
  if (!model) return;
  Object* copy = instantiate(*model, &room->object());
  auto* enemy = copy->addComponent<Enemy>();
  // Draws again until the side differs; since lastSpawnPos starts as RIGHT, the first creature
  // comes from the top or the left.
  int side = lastSpawnPos;
  while (side == lastSpawnPos) side = random.rangeInt(TOP, RIGHT);
  lastSpawnPos = side;
  const Rect bounds = room->boundsWorld();
  enemy->roomCenter = bounds.center();
  enemy->roomHalfSize = {bounds.w / 2, bounds.h / 2};
  if (side == TOP) {
    // A room 10 wide gives spawnRangeX 3.5; the random sign then spreads r from -3.5 to 3.5.
    float r = random.range(0, spawnRangeX);
    if (random.rangeInt(0, 1) == 0) r = -r;
    copy->transform().setPosition({r, spawnY, 0});
    enemy->isLateral = false;
  } else {
    const float x = side == LEFT ? -spawnX : spawnX;
    // Side entries start between the centre height and 0.35 of the room's height above it, so in
    // the upper half.
    copy->transform().setPosition({x, centerY_ + random.range(0, spawnRangeY), 0});
    enemy->isLateral = true;
    enemy->laterialPos = x < 0 ? -1 : 1;
  }
  // Comes last so that a template kept inactive wakes with its position, side and room already
  // set.
  copy->setActive(true);
}

}  // namespace vb
