// Building and ticking the test-ad screen.
#include "engine/ads/ad_test_screen.h"

#include <cmath>

#include "engine/ads/ad_system.h"
#include "engine/ads/test_mode_mediation.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"

namespace engine {
namespace {

// The stand-in serving now, if any: the screen never keeps a pointer that a service swap could free.
AdStandIn* standIn(Engine& engine) { return engine.ads().testMode(); }

Node* box(Engine& engine, Node* parent, const char* name, Vec2 at, Vec2 size, Color color) {
  Node* node = engine.createNode(name, parent);
  node->setLocalPosition(at);
  node->rect().size = size;
  node->addComponent<Image>()->setColor(color);
  return node;
}

Node* text(Engine& engine, Node* parent, const char* name, Vec2 at, const std::string& value, float size) {
  Node* node = engine.createNode(name, parent);
  node->setLocalPosition(at);
  node->rect().size = {1000, size * 2.5f};
  Label* label = node->addComponent<Label>();
  label->setText(value);
  label->fontSize = size;
  label->setColor(Color::white());
  return node;
}

Node* button(Engine& engine, Node* parent, const char* name, Vec2 at, Vec2 size, const std::string& caption,
             std::function<void()> onClick) {
  Node* node = box(engine, parent, name, at, size, {0.93f, 0.66f, 0.18f, 1});
  node->addComponent<Button>()->addListener(std::move(onClick));
  Node* label = text(engine, node, "text", {0, 0}, caption, 48);
  label->rect().size = size;
  label->getComponent<Label>()->setColor({0.1f, 0.1f, 0.1f, 1});
  return node;
}

}  // namespace

NodeRef AdTestScreen::open(Engine& engine, TestModeMediation& mediation, AdKind kind) {
  Node* root = engine.createNode("AdTestScreen");
  // Laid out in canvas units, like the game's interface root.
  root->setLocalScale({0.01f, 0.01f});
  root->rect().size = {1080, 1920};
  // The game under it stands still; the screen itself goes on.
  root->setRunsWhilePaused(true);
  // The cover reaches past the canvas into the letterbox bars: an ad takes the whole screen.
  Image* cover = root->addComponent<Image>();
  cover->setColor({0.06f, 0.09f, 0.13f, 0.96f});
  cover->fillScreen = true;
  std::string title = std::string("Test ad\n") + adFormat(kind) + "\n" + mediation.settings().networkName;
  text(engine, root, "text_title", {0, 420}, title, 64);
  Engine* owner = &engine;
  button(engine, root, "btn_ad", {0, 0}, {700, 360}, "Ad body (tap to click)", [owner, kind] {
    if (AdStandIn* m = standIn(*owner)) m->click(kind);
  });
  auto close = [owner] {
    if (AdStandIn* m = standIn(*owner)) m->closeShowing();
  };
  AdTestScreen* screen = root->addComponent<AdTestScreen>();
  screen->kind_ = kind;
  screen->close_ = NodeRef(button(engine, root, "btn_close", {0, -560}, {420, 160}, "Close", close));
  if (isRewarded(kind)) {
    screen->countdown_ = NodeRef(text(engine, root, "text_countdown", {0, -320}, "", 48));
    screen->skip_ = NodeRef(button(engine, root, "btn_skip", {340, 800}, {260, 130}, "Skip", close));
    screen->close_->setActive(false);
  }
  return NodeRef(root);
}

void AdTestScreen::update() {
  AdStandIn* m = standIn(engine());
  // Once closed the screen stays as it was until the dismissal reaches the game.
  if (!m || !m->showing() || !isRewarded(kind_) || !countdown_) return;
  double left = m->settings().rewardCountdown - m->showingFor();
  bool earned = left <= 1e-9;
  if (Label* label = countdown_->getComponent<Label>())
    label->setText(earned ? "Reward earned" : "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s");
  if (close_ && earned != close_->activeSelf()) close_->setActive(earned);
  if (skip_ && earned == skip_->activeSelf()) skip_->setActive(!earned);
}

}  // namespace engine
