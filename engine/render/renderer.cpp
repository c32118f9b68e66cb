// The renderer's frame: camera sizing, clearing and the hierarchy walk shared by both kinds.
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <SDL2/SDL.h>

#include "engine/core/engine.h"
#include "engine/render/draw_context.h"
#include "engine/render/drawable.h"
#include "engine/render/picture_record.h"
#include "engine/render/rect_mask.h"

namespace engine {
namespace {
// Runs a frame: takes the output size into the camera, walks the nodes of active scenes depth
// first, lets their enabled drawables draw, then presents. The clear is held back as a colour so
// that early fills can be folded into it; beforeDraw() issues it, at the latest when drawFrame()
// ends. Nested masks keep a stack of clips. Serials are handed out upwards from this counter and
// not reused, so alive() can tell whether a renderer still exists without touching it.
uint64_t g_nextSerial = 1;
std::unordered_set<uint64_t>& liveSerials() {
  static std::unordered_set<uint64_t> serials;
  return serials;
}
}  // namespace

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl), serial_(g_nextSerial++) {
  liveSerials().insert(serial_);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Renderer::~Renderer() { release(); }

void Renderer::release() {
  // SDL destroys a renderer's textures along with it. With the serial gone, texture holders can
  // tell that theirs must no longer be used or destroyed.
  liveSerials().erase(serial_);
  if (sdl_) SDL_DestroyRenderer(sdl_);
  sdl_ = nullptr;
}

bool Renderer::alive(uint64_t serial) { return liveSerials().count(serial) != 0; }

void Renderer::render(Engine& engine) {
  drawFrame(engine);
  present();
}

void Renderer::drawFrame(Engine& engine) {
  lastEngine_ = &engine;
  ++frame_;
  Camera& camera = engine.camera();
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(sdl_, &w, &h) == 0 && w > 0 && h > 0) {
    camera.screenWidth = w;
    camera.screenHeight = h;
  }
  SDL_Color bg = toSdl(camera.background);
  clearColour_ = uint32_t(bg.r) << 16 | uint32_t(bg.g) << 8 | bg.b;
  clearPending_ = true;
  if (record_) {
    record_->background = {bg.r, bg.g, bg.b, 255};
    record_->pictures.clear();
  }
  DrawContext context{*this, camera};
  for (auto& scene : engine.scenes()) {
    if (!scene->isActive()) continue;
    for (auto& root : scene->roots()) drawNode(*root, context);
  }
  beforeDraw();
}

void Renderer::beforeDraw() {
  // Only the first call after drawFrame() has set the colour clears; later ones must not wipe what
  // has been drawn.
  if (!clearPending_) return;
  clearPending_ = false;
  SDL_SetRenderDrawColor(sdl_, Uint8(clearColour_ >> 16), Uint8(clearColour_ >> 8), Uint8(clearColour_), 255);
  SDL_RenderClear(sdl_);
}

// Replaces a fill by a change of the pending clear colour. The area is not checked here, so the
// caller must pass only a fill that covers the whole output. A translucent fill is taken only with
// the software renderer, whose rounding the sum below copies.
bool Renderer::fillIntoClear(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  if (!clearPending_ || clipping() || (a != 255 && !software_)) return false;
  // SDL's blended fill of an XRGB surface: the colour times its alpha plus what is there times the
  // rest, each divided by 255 rounding down (an opaque fill leaves its own colour).
  auto blend = [a](uint32_t fill, uint32_t under) { return fill * a / 255 + under * (255u - a) / 255; };
  // Per channel, a fill of 200 at alpha 128 over 100 gives 25600 / 255 = 100 plus 12700 / 255 =
  // 49, so 149.
  clearColour_ = blend(r, (clearColour_ >> 16) & 0xFF) << 16 | blend(g, (clearColour_ >> 8) & 0xFF) << 8 |
                 blend(b, clearColour_ & 0xFF);
  return true;
}

void Renderer::drawNode(Node& node, DrawContext& context) {
  if (!node.activeInHierarchy()) return;
  auto* mask = node.getComponent<RectMask>();
  const bool masked = mask && mask->enabled();
  // An empty clip hides the node and its whole subtree. pushClip() has stored nothing in that
  // case, so leaving without popClip() keeps the stack balanced.
  if (masked && !pushClip(node, context)) return;
  for (auto& component : node.components()) {
    if (!component->enabled()) continue;
    if (auto* drawable = dynamic_cast<Drawable*>(component.get())) drawable->draw(context);
  }
  for (auto& child : node.children()) drawNode(*child, context);
  if (masked) popClip();
}

bool Renderer::pushClip(const Node& node, const DrawContext& context) {
  // SDL clips to upright rectangles only, so a turned mask clips to the box around its four
  // corners.
  const ScreenQuad quad = context.toScreen(node.worldMatrix(), node.rectMin(), node.rectMax());
  float x0 = quad[0].x, x1 = quad[0].x, y0 = quad[0].y, y1 = quad[0].y;
  for (const Vec2& p : quad) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  SDL_Rect clip{int(std::lround(x0)), int(std::lround(y0)), 0, 0};
  // The edges are rounded rather than the size, so masks that share an edge also share its pixel:
  // 10.4 to 20.6 becomes x 10 and width 21 - 10 = 11.
  clip.w = int(std::lround(x1)) - clip.x;
  clip.h = int(std::lround(y1)) - clip.y;
  if (!clips_.empty()) {
    const SDL_Rect outer{clips_.back().x, clips_.back().y, clips_.back().w, clips_.back().h};
    if (!SDL_IntersectRect(&clip, &outer, &clip)) return false;
  }
  if (clip.w <= 0 || clip.h <= 0) return false;
  clips_.push_back({clip.x, clip.y, clip.w, clip.h});
  SDL_RenderSetClipRect(sdl_, &clip);
  return true;
}

void Renderer::popClip() {
  clips_.pop_back();
  if (clips_.empty()) {
    SDL_RenderSetClipRect(sdl_, nullptr);
    return;
  }
  // Each stored clip was already cut to the one outside it, so the last one alone restores the
  // outer state.
  const SDL_Rect clip{clips_.back().x, clips_.back().y, clips_.back().w, clips_.back().h};
  SDL_RenderSetClipRect(sdl_, &clip);
}

}  // namespace engine
