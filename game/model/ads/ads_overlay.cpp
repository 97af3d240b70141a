/*
 * Draws the screen state of the ads SDK with the engine's UI: banners as images in the top-right
 * corner, and an interstitial as a panel with a backdrop, a tiled picture and a close button.
 * onCreate builds the canvas and the hidden panel once; from then on onLateUpdate reads the state
 * and apply brings the objects in line with it. Closing runs the other way: the button only tells
 * the SDK's screen, and the panel disappears when a later state says so. If the SDK offers no
 * screen, nothing changes.
 */
#include "game/model/ads/ads_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_cache.h"
#include "engine/render/texture.h"
#include "engine/scene/reflect_impl.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"

namespace vb::Model {

namespace {
// With the anchors in opposite corners the offsets act as insets from the parent's edges, so a
// margin of 10 leaves 10 units free on each side.
RectTransform* stretch(Object& o, float margin = 0) {
  auto* rect = o.getComponent<RectTransform>();
  if (!rect) rect = o.addComponent<RectTransform>();
  rect->setAnchors({0, 0}, {1, 1});
  rect->setOffsetMin({margin, margin});
  rect->setOffsetMax({-margin, -margin});
  return rect;
}
// Anchor and pivot share the top-right corner, so negative offsets move inwards: {-24, -24} lies
// 24 left of and 24 below the corner.
RectTransform* topRight(Object& o, Vec2 size, Vec2 offset = {0, 0}) {
  auto* rect = o.getComponent<RectTransform>();
  if (!rect) rect = o.addComponent<RectTransform>();
  rect->setAnchors({1, 1}, {1, 1});
  rect->setPivot({1, 1});
  rect->setSizeDelta(size);
  rect->setAnchoredPosition(offset);
  return rect;
}
}  // namespace

VB_REFLECT(AdsOverlay) {
  r.field("sortingOrder", &AdsOverlay::sortingOrder)
      .field("closeButtonSprite", &AdsOverlay::closeButtonSprite)
      .field("backdropColor", &AdsOverlay::backdropColor)
      .field("closeButtonSize", &AdsOverlay::closeButtonSize)
      .field("creativeMargin", &AdsOverlay::creativeMargin)
      .method("closeInterstitial", &AdsOverlay::closeInterstitial);
}

void AdsOverlay::onCreate() {
  auto* canvas = object().addComponent<Canvas>();
  canvas->renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  canvas->sortingLayer = "FrontUI";
  canvas->sortingOrder = sortingOrder;

  Object* panel = world().createObject("Interstitial", &object());
  stretch(*panel);
  auto* backdrop = panel->addComponent<UIImage>();
  backdrop->color = backdropColor;
  Object* creative = world().createObject("Creative", panel);
  creative->addComponent<RectTransform>();
  for (int row = 0; row < kTiles; ++row) {
    for (int column = 0; column < kTiles; ++column) {
      Object* tile = world().createObject("Tile", creative);
      auto* rect = tile->addComponent<RectTransform>();
      float step = 1.0f / kTiles;
      // Anchors count upwards from the bottom left. With 2 tiles a side, step is 0.5 and row 1,
      // column 0 covers {0, 0.5} to {0.5, 1}, the upper left quarter.
      rect->setAnchors({column * step, row * step}, {(column + 1) * step, (row + 1) * step});
      rect->setOffsetMin({0, 0});
      rect->setOffsetMax({0, 0});
      auto* image = tile->addComponent<UIRawImage>();
      image->uvRect = {column * step, row * step, step, step};
      image->raycastTarget = false;
      // The row-by-row order matters: showCreative works out a tile's row and column from its
      // index in this list.
      interstitialTiles.emplace_back(image);
    }
  }
  interstitialCreative = creative;
  Object* close = world().createObject("Close", panel);
  topRight(*close, {closeButtonSize, closeButtonSize}, {-24, -24});
  close->addComponent<UIImage>()->sprite = sprite(closeButtonSprite);
  close->addComponent<UIButton>()->onClick.addListener([this] { closeInterstitial(); });
  closeButton = close;
  interstitialPanel = panel;
  panel->setActive(false);
}

void AdsOverlay::closeInterstitial() {
  if (AdScreen* screen = AdsSdk::global().screen()) screen->closeInterstitial();
}

std::shared_ptr<Sprite> AdsOverlay::sprite(const std::string& path) {
  auto found = sprites_.find(path);
  if (found != sprites_.end()) return found->second;
  auto loaded = path.empty() ? nullptr : SpriteCache::global().load(path);
  // A failed load is stored as null too, so a missing file is not loaded again on every frame.
  sprites_[path] = loaded;
  return loaded;
}

UIImage* AdsOverlay::bannerImage(std::size_t index) {
  // The pool grows on demand and is never shrunk; apply hides the surplus. The handle returned may
  // be empty, which apply checks for.
  while (bannerImages.size() <= index) {
    Object* o = world().createObject("Banner" + std::to_string(bannerImages.size()), &object());
    auto* image = o->addComponent<UIImage>();
    image->preserveAspect = true;
    bannerImages.emplace_back(image);
  }
  return bannerImages[index].get();
}

void AdsOverlay::onLateUpdate() {
  if (AdScreen* screen = AdsSdk::global().screen()) apply(screen->screenState());
}

void AdsOverlay::apply(const AdScreenState& state) {
  float scale = Screen::scale() > 0 ? Screen::scale() : 1;
  for (std::size_t i = 0; i < state.banners.size(); ++i) {
    const ShownBanner& shown = state.banners[i];
    UIImage* image = bannerImage(i);
    if (!image) continue;
    image->sprite = sprite(shown.image);
    // The creative keeps its shape inside the view and sits in its top-right corner.
    topRight(image->object(), {shown.size.width * scale, shown.size.height * scale});
    image->object().setActive(true);
  }
  // With three images made and one banner left, images 1 and 2 are switched off here and wait for
  // reuse.
  for (std::size_t i = state.banners.size(); i < bannerImages.size(); ++i)
    if (UIImage* image = bannerImages[i].get()) image->object().setActive(false);

  if (Object* panel = interstitialPanel.get()) {
    if (state.interstitialShown) {
      showCreative(state.interstitialImage);
      // Drawn over the banners.
      const auto& children = object().children();
      // Later siblings draw on top, and a banner image made after the panel lands behind it in the
      // list. The panel moves to the end only if it is not there already.
      if (!children.empty() && children.back().get() != panel)
        panel->setSiblingIndex(static_cast<int>(children.size()) - 1);
    }
    panel->setActive(state.interstitialShown);
  }
}

}  // namespace vb::Model

namespace vb::Model {

// Runs each frame while the interstitial is up: the size is worked out every time and so follows
// the screen, but textures and tile coordinates change only with the path.
void AdsOverlay::showCreative(const std::string& path) {
  Object* creative = interstitialCreative.get();
  if (!creative) return;
  auto shown = sprite(path);
  // The creative keeps its shape, as large as the screen allows inside the margin.
  Vec2 room{Screen::width() - 2 * creativeMargin, Screen::height() - 2 * creativeMargin};
  Vec2 size = room;
  if (shown && shown->rect.w > 0 && shown->rect.h > 0 && room.x > 0 && room.y > 0) {
    float fit = std::min(room.x / shown->rect.w, room.y / shown->rect.h);
    // Rounds down to a multiple of kTiles so that each tile gets whole pixels. A 300 x 200 picture
    // in a room of 1001 x 900 has a fit of about 3.337; its width of 1001 becomes 1000 and its
    // height of 667.3 becomes 666.
    size = {std::floor(shown->rect.w * fit / kTiles) * kTiles, std::floor(shown->rect.h * fit / kTiles) * kTiles};
  }
  if (auto* rect = creative->getComponent<RectTransform>()) {
    rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->setAnchoredPosition({0, 0});
    rect->setSizeDelta(size);
  }
  if (path == shownCreative_) return;
  shownCreative_ = path;
  Rect uv{0, 0, 1, 1};
  if (shown && shown->texture && shown->texture->width() > 0 && shown->texture->height() > 0) {
    float w = static_cast<float>(shown->texture->width()), h = static_cast<float>(shown->texture->height());
    // The sprite's rectangle counts y from the top, texture coordinates from the bottom, hence the
    // flip. A sprite at y 100, 200 high, in a texture 400 high starts at 1 - 300 / 400 = 0.25 and
    // spans 0.5.
    uv = {shown->rect.x / w, 1 - (shown->rect.y + shown->rect.h) / h, shown->rect.w / w, shown->rect.h / h};
  }
  float step = 1.0f / kTiles;
  for (std::size_t i = 0; i < interstitialTiles.size(); ++i) {
    UIRawImage* tile = interstitialTiles[i].get();
    if (!tile) continue;
    int row = static_cast<int>(i) / kTiles, column = static_cast<int>(i) % kTiles;
    tile->texture = shown ? shown->texture : nullptr;
    // Each tile takes its share of the sprite's part of the texture: from 0.25 with a span of 0.5,
    // row 1 starts at 0.5.
    tile->uvRect = {uv.x + column * step * uv.w, uv.y + row * step * uv.h, step * uv.w, step * uv.h};
  }
}

}  // namespace vb::Model
