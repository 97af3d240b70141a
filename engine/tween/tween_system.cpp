#include "engine/tween/tween_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_node.h"

namespace vb {

void TweenSystem::onAnimate(World& world) { update(world.time().deltaTime); }

TweenSystem& TweenSystem::of(World& world) {
  if (auto* s = world.system<TweenSystem>()) return *s;
  Log::info("tween: the world had no tween system; added one");
  return *world.addSystem<TweenSystem>();
}

void TweenSystem::add(std::shared_ptr<detail::TweenNode> node) { live_.push_back(std::move(node)); }

void TweenSystem::step(detail::TweenNode& node, float dt) {
  if (node.killed || node.parent) return;
  if (!node.targetAlive()) {
    node.kill();  // the target was destroyed: no callbacks
    return;
  }
  if (node.playing && !node.complete) node.advance(node.time + dt);
  if (node.complete && node.autoKill) node.kill();
}

void TweenSystem::update(float dt) {
  // Only the tweens that existed when the step began: callbacks may add more, which
  // go to the end of the list and start next frame. Nothing leaves the list until after.
  const std::size_t count = live_.size();
  for (std::size_t i = 0; i < count; ++i) {
    detail::TweenNode& node = *live_[i];  // stays put if the list grows
    step(node, dt);
  }
  std::erase_if(live_, [](const auto& n) { return n->killed || n->parent; });
}

std::size_t TweenSystem::activeCount() const {
  std::size_t n = 0;
  for (const auto& node : live_) n += !node->killed && !node->parent;
  return n;
}

int TweenSystem::forEach(const std::function<bool(const detail::TweenNode&)>& match,
                         const std::function<void(detail::TweenNode&)>& fn) {
  std::vector<std::shared_ptr<detail::TweenNode>> hits;
  for (const auto& node : live_)
    if (!node->killed && !node->parent && match(*node)) hits.push_back(node);
  for (const auto& node : hits) fn(*node);
  return static_cast<int>(hits.size());
}

}  // namespace vb
