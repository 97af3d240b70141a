/*
 * Starts SDL video, keeps the set of live device ids and turns a recorded frame into SDL renderer
 * calls. An id enters the set in newDeviceId and leaves it in retireDevice; drawSteps passes it on
 * so that a texture can be resolved for the renderer in use. Steps run in list order, so later
 * ones paint over earlier ones.
 */
#include "engine/render/render_backend.h"

#include <SDL.h>

#include <cstddef>
#include <set>

#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace vb {

// drawSteps hands DrawVertex arrays to SDL through a reinterpret_cast, so size and offsets must
// agree.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex), "DrawVertex must match SDL_Vertex");
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color), "DrawVertex must match SDL_Vertex");
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord), "DrawVertex must match SDL_Vertex");

namespace {

unsigned gNextDevice = 1;
std::set<unsigned>& aliveDevices() {
  static std::set<unsigned> s;
  return s;
}

}  // namespace

bool initVideo(bool headless) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // Must precede the subsystem start, when SDL picks its driver; a driver named in the environment
  // takes precedence.
  if (headless && !SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::error(std::string("cannot start the video system: ") + SDL_GetError());
    return false;
  }
  return true;
}

unsigned newDeviceId() {
  unsigned id = gNextDevice++;
  aliveDevices().insert(id);
  return id;
}

void retireDevice(unsigned id) { aliveDevices().erase(id); }

bool deviceAlive(unsigned id) { return aliveDevices().count(id) != 0; }

int drawSteps(SDL_Renderer* renderer, unsigned deviceId, const std::vector<FrameStep>& steps) {
  int calls = 0;
  int surfaceW = 0, surfaceH = 0;
  SDL_GetRendererOutputSize(renderer, &surfaceW, &surfaceH);
  for (const FrameStep& s : steps) {
    bool whole = s.x <= 0 && s.y <= 0 && s.x + s.w >= surfaceW && s.y + s.h >= surfaceH;
    SDL_Rect clip{s.x, s.y, s.w, s.h};
    if (s.kind == FrameStep::Clear) {
      SDL_RenderSetClipRect(renderer, nullptr);
      SDL_SetRenderDrawColor(renderer, s.color.r8(), s.color.g8(), s.color.b8(), s.color.a8());
      if (whole) {
        SDL_RenderClear(renderer);
      } else {
        // SDL_RenderClear ignores the clip and fills the whole target, so a partial area is filled
        // as a rectangle, unblended so that the clear colour replaces what was there.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, &clip);
      }
      ++calls;
      continue;
    }
    if (!s.list || s.batchCount == 0) continue;
    SDL_RenderSetClipRect(renderer, whole ? nullptr : &clip);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const auto& vertices = s.list->vertices();
    const auto& indices = s.list->indices();
    const auto* sdlVertices = reinterpret_cast<const SDL_Vertex*>(vertices.data());
    for (int b = s.firstBatch; b < s.firstBatch + s.batchCount; ++b) {
      const DrawBatch& batch = s.list->batches()[b];
      SDL_Texture* tex = batch.texture ? batch.texture->deviceTexture(renderer, deviceId) : nullptr;
      if (batch.texture && !tex) continue;
      // Indices count from the start of the list's vertex array, so each batch passes all
      // vertices.
      SDL_RenderGeometry(renderer, tex, sdlVertices, static_cast<int>(vertices.size()),
                         indices.data() + batch.firstIndex, batch.indexCount);
      ++calls;
    }
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  return calls;
}

}  // namespace vb
