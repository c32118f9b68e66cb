// The line drawer: one stroke per touch, the finger sampled at a fixed rate, the point test, the
// error line and the end of drawing.
#include "level/LinesDrawer.h"

#include <algorithm>
#include <cmath>

#include "audio/audio_controller.h"
#include "engine/content/template.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/input/hit_test.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "foundation/global.h"
#include "foundation/scene_names.h"
#include "level/level.h"

namespace {

constexpr const char* kErrorSound = "错误通用声";
constexpr int kMinPointsToKeep = 3;
// Sample times and frame times are sums of different steps: equal within this.
constexpr double kTimeSlack = 1e-7;

// A world point in canvas units, as the error line under the HUD is laid out.
engine::Vec2 onCanvas(engine::Engine& engine, engine::Vec2 world) {
  engine::Node* canvas = engine.find(scene_names::kCanvas);
  return canvas ? engine::Input::worldToCanvas(*canvas, world) : engine::Camera::worldToCanvas(world);
}

bool isStroke(const engine::Collider& collider) { return collider.node().name().find("Line") != std::string::npos; }

}  // namespace

void LinesDrawer::describe(engine::FieldVisitor& f) {
  f.field("linePrefab", linePrefab);
  f.field("cantDrawOverLayer", cantDrawOverLayer);
  f.field("cantDrawOverLayerIndex", cantDrawOverLayerIndex);
  f.field("lineColor", lineColor.start);
  f.field("lineColorEnd", lineColor.end);
  f.field("linePointsMinDistance", linePointsMinDistance);
  f.field("lineWidth", lineWidth);
  f.field("node_level", node_level);
  f.field("line_error", line_error);
  f.field("kyhxpos", kyhxpos);
  f.field("dqhxpos", dqhxpos);
  f.field("jgs", jgs);
  f.handler("EndDraw", [this](const engine::HandlerArgs&) { EndDraw(); });
}

// Every new attempt starts without the strokes of the last one.
void LinesDrawer::onEnable() {
  Global::destroyAllChildren(&node());
  currentLine = nullptr;
}

void LinesDrawer::onDisable() {
  Global::destroyAllChildren(&node());
  currentLine = nullptr;
}

void LinesDrawer::start() {
  cam = &engine().camera();
  cantDrawOverLayerIndex = engine().physics().layerIndex(scene_names::kStrokeLayer);
  if (cantDrawOverLayerIndex < 0)
    engine::log::warning("drawer.start: no physics layer \"" + std::string(scene_names::kStrokeLayer) +
                         "\"; finished strokes stay on their own layer");
}

level* LinesDrawer::currentLevel() const {
  engine::Node* container = node_level.get();
  if (!container || container->childCount() == 0) return nullptr;
  return container->child(0)->getComponent<level>();
}

bool LinesDrawer::drawingPhaseOver() const {
  level* current = currentLevel();
  return current && current->EndDraw;
}

void LinesDrawer::update() {
  if (!node_level) return;
  engine::Input& input = engine().input();
  // Presses are judged even once the drawing phase is over: a button of the results screen is
  // pressed then, and the next level's first press may be the second tap on it.
  const bool mayDraw = input.wentDown() && pressMayDraw();
  if (drawingPhaseOver()) return;
  if (mayDraw) BeginDraw();
  if (currentLine) sampleFinger();
  if (input.wentUp() && currentLine) {
    if (currentLine->pointCount < kMinPointsToKeep) {
      // A tap or a scribble too short to stand: thrown away, its ink stays spent.
      currentLine->node().destroy();
      currentLine = nullptr;
      return;
    }
    EndDraw();
  }
}

void LinesDrawer::BeginDraw() {
  auto stroke = linePrefab.get(engine());
  if (!stroke) {
    engine::log::warning("drawer.beginDraw: no stroke template at \"" + linePrefab.path + "\"");
    return;
  }
  engine::Node* made = stroke->instantiate(engine(), &node(), true);
  Line* line = made ? made->getComponent<Line>() : nullptr;
  if (!line) {
    engine::log::warning("drawer.beginDraw: stroke template \"" + linePrefab.path + "\" has no Line");
    if (made) made->destroy();
    return;
  }
  currentLine = line;
  if (engine::RigidBody* body = line->body()) body->setBodyType(engine::BodyType::Kinematic);
  if (engine::LineRenderer* renderer = line->renderer()) {
    renderer->startColor = lineColor.start;
    renderer->endColor = lineColor.end;
  }
  line->pointsMinDistance = linePointsMinDistance;
  line->SetLineWidth(lineWidth);
  strokeStart_ = lastFrameTime_ = engine().time().time;
  samplesTaken_ = 0;
  lastFingerScreen_ = engine().input().pointerScreen();
}

void LinesDrawer::sampleFinger() {
  const double now = engine().time().time;
  const engine::Vec2 finger = engine().input().pointerScreen();
  // Between two frames the finger is taken to move straight, so a slow device offers the points
  // a fast one would.
  const double span = now - lastFrameTime_;
  while (currentLine) {
    const double at = strokeStart_ + static_cast<double>(samplesTaken_) * kSampleInterval;
    if (at > now + kTimeSlack) break;
    ++samplesTaken_;
    const double share = span > 0 ? std::clamp((at - lastFrameTime_) / span, 0.0, 1.0) : 1.0;
    Draw(lastFingerScreen_ + (finger - lastFingerScreen_) * static_cast<float>(share));
  }
  lastFrameTime_ = now;
  lastFingerScreen_ = finger;
}

// Strokes never block themselves or each other; anything else under the finger does, and so does
// the interface, where a finger is pressing a button or reading the gauge. A dog also blocks the
// segment from the stroke's end: a quick finger would otherwise jump a point across the edge of
// its ring. Scenery does not: a lid laid over a ledge may clip its corner.
bool LinesDrawer::allowedAt(engine::Vec2 w) {
  engine::Engine& e = engine();
  if (GetOverUI(e.find(scene_names::kCanvas), w)) return false;
  engine::PhysicsWorld& physics = e.physics();
  for (engine::Collider* c : physics.overlapPointAll(w))
    if (!isStroke(*c)) return false;
  Line* line = currentLine.get();
  if (!line || line->pointCount == 0) return true;
  // A point too far from the end is not taken anyway: the stroke waits for the finger to come back.
  const engine::Vec2 end = line->GetLastPoint();
  if (engine::distance(end, w) > line->pointsMaxDistance + Line::kDistanceTolerance) return true;
  level* current = currentLevel();
  if (!current) return true;
  for (engine::Collider* c : physics.overlapSegmentAll(end, w))
    for (const engine::NodeRef& dog : current->node_mao)
      if (dog.get() == &c->node()) return false;
  return true;
}

void LinesDrawer::Draw(engine::Vec2 screen) {
  const engine::Vec2 w = cam ? cam->screenToWorld(screen) : engine().camera().screenToWorld(screen);
  const bool allowed = allowedAt(w);
  const engine::Vec2 finger = onCanvas(engine(), w);
  if (allowed) {
    currentLine->AddPoint(w);
    if (engine::Node* errorLine = engine().find(scene_names::kLineError)) errorLine->setActive(false);
    kyhxpos = finger;
  } else if (currentLine->pointCount >= 2) {
    // The bar runs to where the finger was at the last sample; dqhxpos catches up below.
    showEorrLine();
  }
  dqhxpos = finger;
}

void LinesDrawer::showEorrLine() {
  line_error = engine().find(scene_names::kLineError);
  const float length = engine::distance(kyhxpos, dqhxpos);
  if (engine::Node* bar = line_error.get()) {
    bar->setLocalPosition(engine::Vec3{kyhxpos.x, kyhxpos.y, 0});
    bar->rect().size = {kErrorLineWidth, length};
    const float degrees =
        std::atan2(kyhxpos.y - dqhxpos.y, kyhxpos.x - dqhxpos.x) * 180.0f / engine::kPi + 90.0f;
    bar->setLocalRotation(degrees);
    bar->setActive(true);
  } else {
    engine::log::warning("drawer.errorLine: no node at " + std::string(scene_names::kLineError));
  }
  if (length > kErrorLineMaxLength) {
    EndDraw();
    if (engine::Node* bar = line_error.get()) bar->setActive(false);
  }
  if (!jgs) {
    jgs = true;
    engine::Ref<LinesDrawer> self(this);
    engine().tweens().delay(kErrorSoundGate, [self] {
      if (LinesDrawer* drawer = self.get()) drawer->jgs = false;
    });
    if (AudioController* audio = AudioController::find(engine(), "drawer.errorLine"))
      audio->PlayEffect(kErrorSound, false, AudioController::kStoredVolume);
    Global::vibrator(engine(), 100);
  }
}

void LinesDrawer::EndDraw() {
  Line* line = currentLine.get();
  if (!line) return;
  currentLine = nullptr;
  if (line->pointCount > 1) {
    if (cantDrawOverLayerIndex >= 0)
      line->node().setLayer(engine().physics().layers().name(cantDrawOverLayerIndex));
    if (engine::RigidBody* body = line->body()) body->setBodyType(engine::BodyType::Dynamic);
  } else {
    line->node().destroy();
  }
  if (engine::Node* bar = line_error.get()) bar->setActive(false);
  if (level* current = currentLevel())
    current->jieShuHuaXian();
  else
    engine::log::warning("drawer.endDraw: no level under the level container; nothing is released");
}

engine::Node* LinesDrawer::buttonUnderPress(engine::Vec2 w) {
  engine::Node* hit = GetOverUI(engine().find(scene_names::kCanvas), w);
  engine::Node* target = hit ? engine::pointerEventTarget(hit) : nullptr;
  return target && target->getComponent<engine::Button>() ? target : nullptr;
}

bool LinesDrawer::pressMayDraw() {
  const engine::Vec2 press = engine().input().pointerScreen();
  const engine::Vec2 w = cam ? cam->screenToWorld(press) : engine().camera().screenToWorld(press);
  // Real time: a full-screen ad or the settings may hold the game's clock, not the finger.
  const double now = engine().time().realTime;
  // A press that lands on a button belongs to the button: sliding off it draws nothing, so a
  // player who changes their mind over restart or the hint keeps their one stroke.
  if (engine::Node* button = buttonUnderPress(w)) {
    lastButton_ = button;
    lastButtonPressAt_ = now;
    lastButtonPressWorld_ = w;
    return false;
  }
  // The first tap of a hurried double tap closed the button's overlay; the second lands on the
  // level where the button was and is still meant for it, not for the one stroke.
  const engine::Node* button = lastButton_.get();
  const bool buttonGone = !button || !button->activeInHierarchy();
  return !(buttonGone && now - lastButtonPressAt_ <= kDoubleTapSeconds &&
           engine::distance(w, lastButtonPressWorld_) <= kDoubleTapDistance);
}

engine::Node* LinesDrawer::GetOverUI(engine::Node* canvas, engine::Vec2 world) {
  if (!canvas) return nullptr;
  engine::Node* hit = engine::topmostPointerNode(canvas->engine(), world);
  return hit && hit->isDescendantOf(canvas) ? hit : nullptr;
}
