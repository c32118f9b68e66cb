// What the level asks of the screens drawn over it: the HUD's ink gauge, which the stroke drains
// and the countdown reads the stars from, and the results screen, which the game root hands the
// outcome of an attempt. The interface layer implements both; the level never reaches up into it.
#pragma once

#include <optional>

// On the HUD node (scene_names::kLevelHud).
class LevelHud {
 public:
  // The stroke drew a point and `inkLeft` of the budget (0 to 1) is left. The HUD may end the
  // stroke from inside this call when the ink is gone.
  virtual void showInkLeft(float inkLeft) = 0;
  // The gauge's value, 0 to 1; nothing when the HUD has no gauge.
  virtual std::optional<float> gaugeValue() const = 0;

 protected:
  ~LevelHud() = default;
};

// On the results screen node the game root is wired to.
class LevelResults {
 public:
  // What the screen shows when it opens: the outcome, the coins a win pays, the level the
  // attempt came from and its stars.
  virtual void setOutcome(bool win, int jiangLiJinBi, int comeFromID, int deFen) = 0;

 protected:
  ~LevelResults() = default;
};
