// Drawing the scene tree: the renderer clears with the camera's background, then draws every active
// scene's nodes in hierarchy order (depth first, parent before children), each enabled drawable
// component mapping its local geometry through its node's world matrix and the main camera.
// Two kinds exist: a headless canvas (software rendering into a surface, no video needed) and a
// window. Both can save a screenshot.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace engine {

class Engine;
class Node;
struct DrawContext;
struct PictureRecord;

class Renderer {
 public:
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Called by the engine's frame (phase 7): size the camera to the output, clear, draw, present.
  void render(Engine& engine);
  // The last frame as a PNG file; false (and a log line) when it cannot be written.
  virtual bool screenshot(const std::string& pngPath) = 0;

  SDL_Renderer* sdl() const { return sdl_; }
  // Drawing in memory: pictures are worth stretching ahead of time and opaque ones copied plainly.
  bool software() const { return software_; }
  // Pictures bilinear-filtered when scaled (smoother, a little slower on the software path).
  bool smoothPictures() const { return smooth_; }
  void setSmoothPictures(bool smooth) { smooth_ = smooth; }
  // Textures made for this renderer remember its serial; serials are never reused, so a texture
  // whose renderer is gone (and took the texture with it) is recognised and never touched.
  uint64_t serial() const { return serial_; }
  static bool alive(uint64_t serial);
  // Every draw calls this first: the frame's clear waits for the first draw (see fillIntoClear).
  void beforeDraw();
  // A fill over the whole output while nothing but the frame's clear waits to be drawn (and no
  // mask clips): the clear takes the colour the fill would leave there and nothing is drawn, so a
  // full-screen background, or a dimming layer over nothing else (the results screen), costs no
  // pass of its own. Opaque fills on either renderer; translucent ones on the software renderer,
  // whose blend of a fill this repeats exactly. False (nothing done) otherwise.
  bool fillIntoClear(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
  // Counts the frames drawn (screenshots re-drawing one included), from 1.
  uint64_t frame() const { return frame_; }
  // A rectangle mask (rect_mask.h) is clipping what is drawn now: no draw covers the output then.
  bool clipping() const { return !clips_.empty(); }
  // While set, every frame lists the pictures it draws there (emptied at the frame's start).
  void recordPictures(PictureRecord* record) { record_ = record; }
  PictureRecord* pictureRecord() const { return record_; }

 protected:
  explicit Renderer(SDL_Renderer* sdl);
  // Destroys the SDL renderer (and with it every texture made for it); derived classes call it
  // before freeing the window or surface underneath.
  void release();
  // Clears and draws the engine's scenes into the current target, without presenting.
  void drawFrame(Engine& engine);
  virtual void present() = 0;
  Engine* lastEngine() const { return lastEngine_; }

 private:
  void drawNode(Node& node, DrawContext& context);
  // Narrows the clip to the node's rectangle on screen; false when nothing of it is visible.
  bool pushClip(const Node& node, const DrawContext& context);
  void popClip();

  SDL_Renderer* sdl_ = nullptr;
  uint64_t serial_ = 0;
  bool smooth_ = true;
  bool software_ = false;
  bool clearPending_ = false;
  uint32_t clearColour_ = 0;  // 0xRRGGBB
  Engine* lastEngine_ = nullptr;
  PictureRecord* record_ = nullptr;
  uint64_t frame_ = 0;
  struct Clip {
    int x, y, w, h;  // screen pixels
  };
  std::vector<Clip> clips_;  // the mask clips in force, innermost last
};

// Software rendering into a w × h XRGB8888 surface; needs no video driver. Nothing (and a log
// line) when the sizes are unusable or SDL refuses.
std::unique_ptr<Renderer> makeHeadlessRenderer(int width, int height);
// A resizable window with an accelerated renderer, falling back to software. Nothing (and a log
// line) when no display is available.
std::unique_ptr<Renderer> makeWindowRenderer(const std::string& title, int width, int height);

}  // namespace engine
