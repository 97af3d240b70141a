#pragma once
// Makes the dust creatures: forever, a copy of a random template every 0.1 to
// 0.35 s, entering from the top, the left or the right of the room, never
// from the same side twice in a row.
#include <vector>

#include "engine/core/world.h"

namespace vb {

class SpriteRenderer;

class EnemySpawn : public Component {
  VB_COMPONENT(EnemySpawn, Component)
 public:
  // Entry sides, as stored in lastSpawnPos.
  static constexpr int TOP = 0;
  static constexpr int LEFT = 1;
  static constexpr int RIGHT = 2;

  // The sprite marking the room; the creatures are its children.
  Handle<SpriteRenderer> spawnArea;
  // Creature templates.
  std::vector<Handle<Object>> enemies;
  // The room's right edge x and top edge y (world units).
  float spawnX = 0;
  float spawnY = 0;
  // 0.35 of the room's width and height.
  float spawnRangeX = 0;
  float spawnRangeY = 0;
  // The side of the last creature.
  int lastSpawnPos = RIGHT;
  // The running spawn routine.
  RoutineId routine = 0;

  // Clears the room and starts spawning again.
  void Init();
  // Stops spawning.
  void Stop();
  // Forever: a creature, then a wait of 0.1 to 0.35 s.
  Routine SpawnRoutine();
  // One creature at the edge of the room.
  void SpawnEnemy();

  // The room's centre y.
  float centerY() const { return centerY_; }

 protected:
  void onCreate() override;

 private:
  float centerY_ = 0;
};

}  // namespace vb
