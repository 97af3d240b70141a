/*
 * Sizes and places a UI tree, then turns its graphics into clipped triangles for a draw list.
 * layout() fits the root rectangle to the screen or a camera's viewport and refits the rectangles
 * below it. collect() walks the tree into a flat list of graphics with clip indices, and draw()
 * builds each mesh, cuts it by its clip and adds it. Layout has to come before drawing, because
 * masks and meshes are placed by the transforms it sets. A registry of living canvases lets
 * rootCanvases() pick and sort those of one world.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "engine/scene/reflect_impl.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_mesh.h"

VB_ENUM_NAMES(vb::CanvasRenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace");

namespace vb {
namespace {

std::vector<Canvas*>& canvasRegistry() {
  static std::vector<Canvas*> list;
  return list;
}

// Tolerance of the inside tests, so that a corner lying on a mask's edge is not counted as outside
// through rounding.
constexpr float kClipSlack = 1e-4f;

// The rectangle of a mask as four inward-facing half-planes in world units.
void addMaskPlanes(const RectTransform& rect, UIClip& clip) {
  Vec3 c[4];
  rect.worldCorners(c);
  Vec2 centre = (c[0].xy() + c[2].xy()) * 0.5f;
  for (int i = 0; i < 4; ++i) {
    Vec2 a = c[i].xy(), b = c[(i + 1) % 4].xy();
    Vec2 d = b - a;
    Vec2 n{d.y, -d.x};
    if (n.length() < 1e-12f) {
      clip.planes.push_back({{0, 0}, -1});  // a flat mask shows nothing
      continue;
    }
    // The normal must point away from the centre whichever way the corners wind, as in a mirrored
    // mask. For an edge from (0,0) to (0,2) and centre (1,1), n starts as (2,0), the dot product
    // is 2, and the flip gives (-2,0) with offset 0, which keeps x >= 0.
    if (n.dot(centre - a) > 0) n = -n;
    clip.planes.push_back({n, n.dot(a)});
  }
}

struct ClipVertex {
  Vec2 world;
  Vec2 uv;
  float r, g, b, a;
};

ClipVertex mix(const ClipVertex& p, const ClipVertex& q, float t) {
  return {lerp(p.world, q.world, t), lerp(p.uv, q.uv, t), lerp(p.r, q.r, t),
          lerp(p.g, q.g, t),         lerp(p.b, q.b, t),   lerp(p.a, q.a, t)};
}

// Cuts a convex polygon by the clip's planes (Sutherland-Hodgman).
void clipPolygon(std::vector<ClipVertex>& poly, std::vector<ClipVertex>& scratch, const UIClip& clip) {
  for (const UIClip::Plane& pl : clip.planes) {
    if (poly.empty()) return;
    scratch.clear();
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const ClipVertex& p = poly[i];
      const ClipVertex& q = poly[(i + 1) % poly.size()];
      float dp = pl.normal.dot(p.world) - pl.offset, dq = pl.normal.dot(q.world) - pl.offset;
      if (dp <= 0) scratch.push_back(p);
      // A crossing is added only when the ends lie strictly on opposite sides; an end exactly on
      // the plane is kept as a vertex itself and must not be doubled. With dp = -1 and dq = 3, t
      // is 0.25, a quarter of the way from p to q.
      if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0)) scratch.push_back(mix(p, q, dp / (dp - dq)));
    }
    poly.swap(scratch);
  }
}

// True when a local rectangle placed by toWorld lies wholly outside one of the clip's planes.
bool outside(const UIClip& clip, const Affine2& toWorld, Rect r) {
  const Vec2 corners[4] = {toWorld.apply({r.x, r.y}), toWorld.apply({r.x, r.y + r.h}),
                           toWorld.apply({r.x + r.w, r.y + r.h}), toWorld.apply({r.x + r.w, r.y})};
  for (const UIClip::Plane& pl : clip.planes) {
    int out = 0;
    for (const Vec2& c : corners)
      if (pl.normal.dot(c) > pl.offset + kClipSlack) ++out;
    // Only a shared plane proves it: corners beyond different planes may still span the visible
    // area, and such a rectangle goes on to the triangle tests.
    if (out == 4) return true;
  }
  return false;
}

std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

}  // namespace

// Without planes there is no clip, so every point is inside.
bool UIClip::contains(Vec2 p) const {
  for (const Plane& pl : planes)
    if (pl.normal.dot(p) > pl.offset + kClipSlack) return false;
  return true;
}

VB_REFLECT(Canvas) {
  r.field("renderMode", &Canvas::renderMode)
      .field("worldCamera", &Canvas::worldCamera)
      .field("planeDistance", &Canvas::planeDistance);
}

Canvas::Canvas() { canvasRegistry().push_back(this); }

Canvas::~Canvas() {
  auto& list = canvasRegistry();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Canvas::onCreate() {
  if (!RectTransform::on(object())) object().addComponent<RectTransform>();
  place(false);  // the rest of a scene (its camera) may not exist yet
}

RectTransform* Canvas::rectTransform() const { return RectTransform::on(object()); }

bool Canvas::isRootCanvas() const {
  Object* p = object().parent();
  return !p || !p->getComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  // Overwrites root on the way up, so the last canvas found, the outermost, wins.
  for (Object* o = object().parent(); o; o = o->parent())
    if (Canvas* c = o->getComponent<Canvas>()) root = c;
  return root;
}

Camera* Canvas::eventCamera() const {
  if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) return nullptr;
  if (Camera* c = worldCamera.get()) return c;
  return Camera::main();
}

void Canvas::place(bool complain) {
  placeRoot(complain);
  if (RectTransform* rt = rectTransform()) {
    // Runs for nested and world-space canvases too, whose own size and transform placeRoot leaves
    // alone.
    rt->refit();
    rt->refitChildren();
  }
}

void Canvas::placeRoot(bool complain) {
  RectTransform* rt = rectTransform();
  if (!rt || !isRootCanvas() || renderMode == CanvasRenderMode::WorldSpace) {
    scaleFactor_ = 1;
    return;
  }
  Camera* cam = eventCamera();
  // The flag is never cleared, so a canvas warns once and not every frame.
  if (complain && !cam && renderMode == CanvasRenderMode::ScreenSpaceCamera && !warnedNoCamera_) {
    warnedNoCamera_ = true;
    Log::warning("Canvas '" + object().name() + "' draws in front of a camera but there is none: drawn as an overlay");
  }
  Rect px =
      cam ? cam->pixelRect() : Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  CanvasScaler* scaler = object().getComponent<CanvasScaler>();
  float s = scaler ? scaler->scaleFactorFor({px.w, px.h}) : 1.0f;
  scaleFactor_ = s;

  // Canvas units times s give pixels: a 1600x1200 viewport with s = 2 makes an 800x600 rectangle.
  // At 100 pixels per world unit the scale below is 2 / 100 = 0.02, so 800 units span 16 world
  // units, again 1600 pixels.
  Vec2 size{px.w / s, px.h / s};
  if (rt->sizeDelta != size || rt->anchorMin != rt->anchorMax || rt->pivot != Vec2{0.5f, 0.5f}) {
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = size;
  }

  Vec2 centre{px.x + px.w * 0.5f, px.y + px.h * 0.5f};
  Vec3 position{centre.x, centre.y, 0};
  float unitScale = s, rotation = 0;
  if (cam) {
    position = cam->screenToWorld(centre, planeDistance);
    float ppu = cam->pixelsPerUnit();
    unitScale = ppu > 0 ? s / ppu : s;
    rotation = cam->transform().rotationZ();
  }
  Transform& t = transform();
  Vec3 scale{unitScale, unitScale, unitScale};
  // The local scale is relative to the parent, so the parent's world scale is divided out: 0.02
  // under a parent of scale 2 becomes 0.01. An axis the parent scales to zero is left undivided.
  if (Object* p = object().parent()) {
    Vec3 ps = p->transform().lossyScale();
    scale = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
             ps.z != 0 ? scale.z / ps.z : scale.z};
  }
  if (t.position() != position) t.setPosition(position);
  if (std::fabs(t.rotationZ() - wrapDegrees(rotation)) > 1e-4f) t.setRotationZ(rotation);
  if (t.localScale() != scale) t.setLocalScale(scale);
}

void Canvas::layout() { place(true); }

bool Canvas::screenToWorld(Vec2 pixels, Vec2& world) const {
  Camera* cam = eventCamera();
  if (!cam) {
    // Without a camera a world-space canvas has no mapping from the screen. In the other modes the
    // canvas is then placed in pixels, so the point is already in world units.
    if (renderMode == CanvasRenderMode::WorldSpace) return false;
    world = pixels;
    return true;
  }
  if (!cam->pixelRect().contains(pixels)) return false;
  world = cam->screenToWorld(pixels).xy();
  return true;
}

void Canvas::collect(std::vector<UIDrawItem>& items, std::vector<UIClip>& clips) const {
  collectFrom(object(), items, clips, -1);
}

void Canvas::collectFrom(const Object& o, std::vector<UIDrawItem>& items, std::vector<UIClip>& clips, int clip) const {
  // An inactive or dying object hides its whole subtree, as the recursion stops here.
  if (!o.activeInHierarchy() || o.destroyRequested()) return;
  // Type information instead of dynamic casts: this walk runs for every element every frame.
  const TypeInfo& maskType = UIRectMask::staticType();
  const TypeInfo& graphicType = UIGraphic::staticType();
  for (const auto& c : o.components()) {
    const Component* mask = c.get();
    if (!mask->type().isA(maskType) || !mask->enabled() || mask->destroyRequested()) continue;
    RectTransform* rect = RectTransform::on(o);
    if (!rect) continue;
    UIClip next;
    // The outer planes are copied and the mask's four added, so nested masks intersect: a mask
    // inside a mask has eight planes. Clips are passed on by index because the vector may move its
    // elements as it grows.
    if (clip >= 0) next.planes = clips[static_cast<std::size_t>(clip)].planes;
    addMaskPlanes(*rect, next);
    clips.push_back(std::move(next));
    // clip is a by-value parameter, so the mask holds for this object's own graphics and its
    // descendants but not for its siblings. Only the first enabled mask on an object counts.
    clip = static_cast<int>(clips.size()) - 1;
    break;
  }
  for (const auto& c : o.components())
    if (c->type().isA(graphicType) && c->enabled() && !c->destroyRequested())
      items.push_back({static_cast<UIGraphic*>(c.get()), clip});
  for (const auto& child : o.children()) collectFrom(*child, items, clips, clip);
}

void Canvas::draw(DrawList& list) {
  items_.clear();
  clips_.clear();
  collect(items_, clips_);
  static thread_local UIMesh mesh;
  static thread_local std::vector<Vec2> world;
  static thread_local std::vector<int> indices;
  static thread_local std::vector<ClipVertex> poly, scratch;

  const Affine2 toPixels = list.worldToPixels();
  const float listPpu = list.pixelsPerUnit();
  int triangles = 0;
  for (const UIDrawItem& item : items_) {
    UIGraphic& g = *item.graphic;
    const Affine2 toWorld = Affine2::fromAffine(g.transform().localToWorld());
    const UIClip* clip = item.clip >= 0 ? &clips_[static_cast<std::size_t>(item.clip)] : nullptr;
    if (Rect b; clip && g.meshBounds(b) && outside(*clip, toWorld, b)) continue;  // masked away: skip the mesh
    // Pixels per local unit of this graphic, taken from the length of (a, b) alone, so a
    // non-uniform scale counts along one axis only.
    float ppu = std::sqrt(toWorld.a * toWorld.a + toWorld.b * toWorld.b) * listPpu;
    mesh.clear();
    g.populateMesh(mesh, ppu);
    if (mesh.empty()) continue;

    const auto& mv = mesh.vertices();
    const int n = static_cast<int>(mv.size());
    world.resize(mv.size());
    int base;
    // The whole mesh's vertices are reserved up front, so an uncut triangle refers to them by base
    // plus index; only triangles that are cut add vertices of their own.
    DrawVertex* dv = list.reserveVertices(n, base);
    for (int i = 0; i < n; ++i) {
      const UIVertex& v = mv[static_cast<std::size_t>(i)];
      world[static_cast<std::size_t>(i)] = toWorld.apply(v.position);
      Vec2 p = toPixels.apply(world[static_cast<std::size_t>(i)]);
      dv[i] = {p.x, p.y, v.color.r, v.color.g, v.color.b, v.color.a, v.uv.x, v.uv.y};
    }
    const auto& mi = mesh.indices();
    for (const UIMeshBatch& b : mesh.batches()) {
      if (!clip) {
        list.addIndices(b.texture, mi.data() + b.firstIndex, b.indexCount, base);
        triangles += b.indexCount / 3;
        continue;
      }
      indices.clear();
      for (int t = b.firstIndex; t + 2 < b.firstIndex + b.indexCount; t += 3) {
        const int tri[3] = {mi[static_cast<std::size_t>(t)], mi[static_cast<std::size_t>(t + 1)],
                            mi[static_cast<std::size_t>(t + 2)]};
        bool allIn = true, allOut = false;
        for (const UIClip::Plane& pl : clip->planes) {
          int outside = 0;
          for (int k : tri)
            if (pl.normal.dot(world[static_cast<std::size_t>(k)]) > pl.offset + kClipSlack) ++outside;
          // Three corners beyond the same plane drop the triangle; corners beyond different planes
          // leave it to clipPolygon, which may still return nothing.
          if (outside == 3) allOut = true;
          if (outside > 0) allIn = false;
        }
        if (allOut) continue;
        if (allIn) {
          for (int k : tri) indices.push_back(base + k);
          continue;
        }
        poly.clear();
        for (int k : tri) {
          const UIVertex& v = mv[static_cast<std::size_t>(k)];
          poly.push_back({world[static_cast<std::size_t>(k)], v.uv, float(v.color.r), float(v.color.g),
                          float(v.color.b), float(v.color.a)});
        }
        clipPolygon(poly, scratch, *clip);
        if (poly.size() < 3) continue;
        int first;
        DrawVertex* out = list.reserveVertices(static_cast<int>(poly.size()), first);
        for (std::size_t k = 0; k < poly.size(); ++k) {
          Vec2 p = toPixels.apply(poly[k].world);
          out[k] = {
              p.x,          p.y,         channel(poly[k].r), channel(poly[k].g), channel(poly[k].b), channel(poly[k].a),
              poly[k].uv.x, poly[k].uv.y};
        }
        // Clipping keeps the polygon convex, so a fan from its first vertex covers it: five
        // vertices give (0,1,2), (0,2,3) and (0,3,4).
        for (std::size_t k = 1; k + 1 < poly.size(); ++k) {
          indices.push_back(first);
          indices.push_back(first + static_cast<int>(k));
          indices.push_back(first + static_cast<int>(k) + 1);
        }
      }
      if (!indices.empty()) {
        // These indices already include their base, hence the 0.
        list.addIndices(b.texture, indices.data(), static_cast<int>(indices.size()), 0);
        triangles += static_cast<int>(indices.size()) / 3;
      }
    }
  }
  lastTriangles_ = triangles;
}

bool Canvas::drawsAsOverlay() const {
  return renderMode == CanvasRenderMode::ScreenSpaceOverlay ||
         (renderMode == CanvasRenderMode::ScreenSpaceCamera && !eventCamera());
}

void Canvas::submit(DrawList& list, const Camera& camera) {
  // A nested canvas is drawn by the walk of its root, and an overlay in the separate pass after
  // the cameras, so drawing either here would show it twice.
  if (!isRootCanvas() || drawsAsOverlay()) return;
  if (renderMode == CanvasRenderMode::ScreenSpaceCamera && eventCamera() != &camera) return;
  draw(list);
}

Rect Canvas::boundsWorld() const {
  RectTransform* rt = rectTransform();
  if (!rt) return Renderer::boundsWorld();
  Vec3 c[4];
  rt->worldCorners(c);
  // A rotated canvas has slanted edges, so the result is the axis-aligned box around all four
  // corners.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec3& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

// True when a is drawn before (under) b.
bool drawnBefore(const Canvas& a, const Canvas& b) {
  bool ao = a.drawsAsOverlay(), bo = b.drawsAsOverlay();
  // When just one of them is an overlay, a comes first exactly if b is that overlay.
  if (ao != bo) return bo;
  if (ao) {
    SortKey ka = a.sortKey(), kb = b.sortKey();
    if (ka.layer != kb.layer) return ka.layer < kb.layer;
    if (ka.order != kb.order) return ka.order < kb.order;
    return ka.serial < kb.serial;  // z does not order overlays
  }
  Camera* ca = a.eventCamera();
  Camera* cb = b.eventCamera();
  // A canvas without a camera counts as depth 0.
  int da = ca ? ca->depth : 0, db = cb ? cb->depth : 0;
  if (da != db) return da < db;
  return a.sortKey() < b.sortKey();
}

}  // namespace

bool Canvas::drawsOver(const Canvas& a, const Canvas& b) { return drawnBefore(b, a); }

std::vector<Canvas*> Canvas::rootCanvases(const World& world) {
  std::vector<Canvas*> out;
  for (Canvas* c : canvasRegistry())
    if (&c->world() == &world && c->isActiveAndEnabled() && !c->destroyRequested() && c->isRootCanvas())
      out.push_back(c);
  // Canvases that compare equal keep their order of registration.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return drawnBefore(*a, *b); });
  return out;
}

}  // namespace vb
