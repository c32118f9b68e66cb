// The boot scene's controller: shows the version, loads the game scene behind the progress bar,
// writes the first-run defaults once per installation, vibrates briefly, starts the analytics
// services, and lets the game scene replace the boot scene once the bar has shown every
// percentage from 1 to 100, one per frame.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/content/scene_load.h"
#include "engine/core/registry.h"

class loading : public engine::Component {
 public:
  ENGINE_COMPONENT(loading)

  std::string sceneName = "game1";  // loaded from the resource path "scenes/" + sceneName
  engine::NodeRef m_Slider;         // carries the Slider
  engine::NodeRef m_Text;           // percentage Label
  engine::NodeRef text_ver;         // version Label
  std::shared_ptr<engine::SceneLoad> op;
  engine::NodeRef img_fill;
  engine::NodeRef img_mao;

  void describe(engine::FieldVisitor& f) override;
  void start() override;

  void StartLoading();
  void SetLoadingPercentage(int DisplayProgress);
  // Finds the Android bridge; nothing more (bindable from the boot scene).
  void wxLogin();

  // The remote configuration request of the start-up pass. The client lives in a layer above the
  // boot, which fills this in at start (RemoteConfig::install); empty, the boot keeps its defaults.
  static std::function<void()> remoteConfigurationRequest;

  // Written once per installation, from the order tables as they stand at start-up.
  static void writeFirstRunDefaults();
  // True when no first-run marker is stored. A marker in any other form than the 1 the defaults
  // leave is logged and set to 1: the defaults were written, and writing them again would wipe
  // the player's levels and stars.
  static bool isFirstRun();

  int displayedPercentage() const { return displayed_; }

 private:
  void followLoad();
  void catchUp();
  void fillBar();
  void showNextPercent(std::function<void()> then);
  void allowSwitch();

  int displayed_ = 0;
  int target_ = 0;
  int64_t lastStepFrame_ = -1;
};
