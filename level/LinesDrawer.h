// Turns the player's touch into a stroke: one stroke per touch, the finger offered to it at a
// fixed rate of game time where drawing is allowed, the error line where it is not, and the end
// of the level's drawing phase.
#pragma once

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "level/Line.h"

class level;

namespace engine {
struct Camera;
class Node;
}  // namespace engine

class LinesDrawer : public engine::Component {
 public:
  ENGINE_COMPONENT(LinesDrawer)

  engine::TemplateRef linePrefab;  // the stroke template
  int cantDrawOverLayer = 0;       // layer mask kept from the template
  int cantDrawOverLayerIndex = -1; // the "Lines" layer, found before the first frame
  LineGradient lineColor;
  float linePointsMinDistance = 0.1f;
  float lineWidth = 0.1f;
  engine::NodeRef node_level;
  engine::Ref<Line> currentLine;
  engine::Camera* cam = nullptr;
  engine::NodeRef line_error;
  engine::Vec2 kyhxpos{0, 0};  // canvas position of the finger at the last allowed frame
  engine::Vec2 dqhxpos{0, 0};  // canvas position of the finger at the latest frame
  bool jgs = false;            // error sound gate, true for 2 s after it sounded

  // The error line stretched further than this (canvas units) ends the stroke.
  static constexpr float kErrorLineMaxLength = 200;
  static constexpr float kErrorLineWidth = 16;
  static constexpr double kErrorSoundGate = 2.0;
  // The finger is offered to the stroke this often, in game time, at any frame rate: ink is paid
  // per point, so the same gesture costs the same on every device. The levels were tuned at one
  // point per frame of 60 a second.
  static constexpr double kSampleInterval = 1.0 / 60;
  // A press this soon (seconds, press to press) and this near (world units) to a press on a button
  // that has gone since (an overlay's close button) is the second tap of a double tap on it.
  static constexpr double kDoubleTapSeconds = 0.4;
  static constexpr float kDoubleTapDistance = 1.0f;

  void describe(engine::FieldVisitor& f) override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;

  void EndDraw();
  void showEorrLine();
  // The interface element at a world point (where the finger is, or was at a sample) on the
  // given canvas, or nothing.
  static engine::Node* GetOverUI(engine::Node* canvas, engine::Vec2 world);

 private:
  void BeginDraw();
  // Offers the finger at every sample time that fell within this frame.
  void sampleFinger();
  // One sample: the finger at this screen position.
  void Draw(engine::Vec2 screen);
  bool allowedAt(engine::Vec2 world);
  // Whether the press that went down this frame may begin a stroke; a press on a button is
  // noted as the button's.
  bool pressMayDraw();
  // The interface button under the press at this world point, or nothing.
  engine::Node* buttonUnderPress(engine::Vec2 w);
  level* currentLevel() const;
  bool drawingPhaseOver() const;

  double strokeStart_ = 0;       // game time of the touch that began the stroke
  long long samplesTaken_ = 0;   // samples offered since then
  double lastFrameTime_ = 0;     // game time and finger of the previous frame, to interpolate from
  engine::Vec2 lastFingerScreen_{0, 0};
  // The latest press on a button: the button, when (real time) and where (world).
  engine::NodeRef lastButton_;
  double lastButtonPressAt_ = -1e9;
  engine::Vec2 lastButtonPressWorld_{0, 0};
};
