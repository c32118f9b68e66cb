// The game area "Canvas/node_game": owns the flag that ends a level attempt and the one way an
// attempt ends (showNode_jieSuan), plus the day/night colouring of the area.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "actors/play_context.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

class node_game : public engine::Component, public GameRound {
 public:
  ENGINE_COMPONENT(node_game)

  engine::NodeRef node_bg;
  engine::NodeRef text_wenTi;
  engine::NodeRef node_guanQiaUI;
  engine::NodeRef node_jieSuan;
  int nowGuanQiaID = 1;
  bool gameOver = false;

  static constexpr double kResultsDelay = 0.4;
  static constexpr int kTargetFrameRate = 300;

  struct Palette {
    engine::Color background, caption, outline;
    // The HUD over the area: the level title and coin count, and the chip under the count (day:
    // the template's own colours, so switching back restores them).
    engine::Color hudText, coinChip;
  };
  static Palette dayPalette();
  static Palette nightPalette();
  // Day from 08:00 to 17:59, night otherwise.
  static Palette paletteForHour(int hour);
  // Tweens the background image, the caption (text and outline) and the HUD's title, coin count
  // and coin chip to the palette over 0.46 s; a node without its Image or Label gets a log line
  // naming the caller.
  static void tweenPalette(engine::Engine& engine, const engine::NodeRef& background, const engine::NodeRef& caption,
                           const Palette& palette, const char* caller);

  // The component on "Canvas/node_game", or nothing (with a log line naming the caller).
  static node_game* find(engine::Engine& engine, const char* caller);

  void describe(engine::FieldVisitor& f) override;
  void awake() override;
  void onEnable() override;
  void start() override;

  // The caption telling the player what to do, in the plural for a level of more than one dog.
  static std::string captionFor(size_t dogs);
  void showCaptionFor(size_t dogs);

  void showNode_jieSuan(bool win, int jiangLiJinBi, int comeFromID, int deFen, std::function<void()> callback);
  void setBgColor();

  bool roundOver() const override { return gameOver; }
  void dogLost(int levelId) override { showNode_jieSuan(false, 0, levelId, 0, nullptr); }
};
