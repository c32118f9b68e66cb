// Label rendering and its cache.
#include "engine/render/label.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL_ttf.h>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/draw_context.h"
#include "engine/render/font.h"
#include "engine/render/texture_cache.h"

namespace engine {
namespace {

// Renders text into a surface with SDL_ttf and draws that surface scaled onto the node. Each draw
// builds a key from the text, size, colours, outline, weight and alignment, and refresh renders
// again only when the key differs from the last one. Sizes are rounded up to a coarse ladder, so a
// label that grows smoothly reuses one surface over many frames. The alpha of the label's colour
// stays out of the key and is applied as a tint, so a fade needs no new render.
constexpr int kStepsPerOctave = 6;  // ladder ratio 2^(1/6) ≈ 1.12
constexpr float kMinPixels = 4, kMaxPixels = 512;

// The smallest ladder size not below `pixels`: drawing only ever shrinks the cached picture.
int ladderSize(float pixels) {
  // For 30 pixels, log2 times 6 is about 29.44, which rounds up to step 30, or 32 pixels. The
  // small subtraction keeps a size already on the ladder from being lifted a step by float noise.
  float step = std::ceil(std::log2(pixels) * kStepsPerOctave - 1e-3f);
  return int(std::lround(std::exp2(step / kStepsPerOctave)));
}

int ttfAlign(Label::Align align) {
  switch (align) {
    case Label::Align::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case Label::Align::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    default: return TTF_WRAPPED_ALIGN_CENTER;
  }
}

SDL_Color opaque(Color c) { return {c.r8(), c.g8(), c.b8(), 255}; }

}  // namespace

struct Label::Key {
  std::string text;
  int pixelSize = 0;
  SDL_Color fill{}, outline{};
  int outlinePixels = 0;
  bool bold = false;
  Align align = Align::Centre;
  // A new field that changes the rendered pixels must be compared here too, or the label keeps
  // showing its old surface.
  bool operator==(const Key& o) const {
    auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    return text == o.text && pixelSize == o.pixelSize && same(fill, o.fill) && same(outline, o.outline) &&
           outlinePixels == o.outlinePixels && bold == o.bold && align == o.align;
  }
};

struct Label::Cache {
  Key rendered;
  SDL_Surface* surface = nullptr;
  TextureCache textures;

  ~Cache() {
    // The textures were made from the surface, so they go first; refresh keeps the same order.
    textures.clear();
    freeSurface();
  }
  void freeSurface() {
    if (surface) SDL_FreeSurface(surface);
    surface = nullptr;
  }
};

Label::Label() : cache_(std::make_unique<Cache>()) {}
// Defined here because unique_ptr needs the complete Cache type to delete it.
Label::~Label() = default;

void Label::describe(FieldVisitor& fields) {
  fields.field("text", text);
  fields.field("fontSize", fontSize);
  fields.field("color", color_);
  fields.field("outlineColor", outlineColor);
  fields.field("outlineWidth", outlineWidth);
  static constexpr ChoiceName kAlignments[] = {
      {"center", int(Align::Centre)}, {"centre", int(Align::Centre)}, {"left", int(Align::Left)}, {"right", int(Align::Right)}};
  fields.field("alignment", alignment, kAlignments);
  fields.field("bold", bold);
  fields.field("raycastTarget", raycastTarget);
}

bool Label::refresh(const Key& key) {
  // A failed render is not retried every frame: only a change of key tries again.
  Cache& cache = *cache_;
  // The count tells a key that was really rendered from the default one a new cache holds.
  if (renderCount_ > 0 && key == cache.rendered) return cache.surface != nullptr;
  cache.textures.clear();
  cache.freeSurface();
  cache.rendered = key;
  ++renderCount_;
  TTF_Font* font = fonts::get(key.bold, key.pixelSize);
  if (!font) return false;
  // Faces are shared between labels, so the alignment has to be set before each render.
  TTF_SetFontWrappedAlign(font, ttfAlign(key.align));
  // A wrap width of 0 breaks lines only at newlines.
  SDL_Surface* fill = TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), key.fill, 0);
  if (!fill) {
    log::warning("render.label: cannot render \"" + key.text + "\": " + TTF_GetError());
    return false;
  }
  TTF_Font* outlined = key.outlinePixels > 0 ? fonts::get(key.bold, key.pixelSize, key.outlinePixels) : nullptr;
  SDL_Surface* back = nullptr;
  if (outlined) {
    TTF_SetFontWrappedAlign(outlined, ttfAlign(key.align));
    back = TTF_RenderUTF8_Blended_Wrapped(outlined, key.text.c_str(), key.outline, 0);
  }
  // If the outlined face or its render fails, the plain text is shown alone.
  if (back) {
    // The outlined glyphs are the plain ones grown by the outline on every side.
    SDL_Rect at{key.outlinePixels, key.outlinePixels, fill->w, fill->h};
    SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(fill, nullptr, back, &at);
    SDL_FreeSurface(fill);
    cache.surface = back;
  } else {
    cache.surface = fill;
  }
  return true;
}

void Label::draw(DrawContext& context) {
  if (text.empty() || !(fontSize > 0) || color_.a <= 0) return;
  Affine world = node().worldMatrix();
  float pixels = fontSize * std::fabs(world.scale().y) * context.camera.pixelsPerUnit();
  // The negated test also rejects NaN.
  if (!(pixels >= 1)) return;
  Key key;
  key.text = text;
  key.pixelSize = ladderSize(std::fmin(std::fmax(pixels, kMinPixels), kMaxPixels));
  key.fill = opaque(color_);
  key.outline = {outlineColor.r8(), outlineColor.g8(), outlineColor.b8(), outlineColor.a8()};
  // With fontSize 30, a 64 pixel face and width 1.5 this is 3.2, rounded to 3. The minimum of 1
  // keeps a thin outline from vanishing.
  key.outlinePixels = outlineWidth > 0 ? std::max(1, int(std::lround(outlineWidth * key.pixelSize / fontSize))) : 0;
  key.bold = bold;
  key.align = alignment;
  if (!refresh(key)) return;
  SDL_Surface* surface = cache_->surface;

  // At fontSize 30 on a 32 pixel face this is 0.9375, so a surface 160 pixels wide covers 150
  // units. Dividing by the ladder size keeps the label's size in units nearly steady from step to
  // step.
  float unitsPerPixel = fontSize / float(key.pixelSize);
  Vec2 size{surface->w * unitsPerPixel, surface->h * unitsPerPixel};
  renderedSize_ = size;
  Vec2 min, max;
  // Without a rect both edges are 0, so the text starts, ends or centres on the node's origin.
  float left = node().hasRect() ? node().rectMin().x : 0, right = node().hasRect() ? node().rectMax().x : 0;
  float middleY = node().hasRect() ? (node().rectMin().y + node().rectMax().y) * 0.5f : 0;
  switch (key.align) {
    case Align::Left: min.x = left; break;
    case Align::Right: min.x = right - size.x; break;
    case Align::Centre: min.x = (left + right - size.x) * 0.5f; break;
  }
  min.y = middleY - size.y * 0.5f;
  max = min + size;
  // The tint is white because the surface already holds the fill and outline colours; its alpha
  // fades both together.
  context.drawTexture(cache_->textures, surface, {0, 0, surface->w, surface->h}, context.toScreen(world, min, max),
                      {1, 1, 1, color_.a});
}

}  // namespace engine
