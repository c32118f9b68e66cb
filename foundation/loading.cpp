// Boot: the start-up pass and the loading task.
#include "foundation/loading.h"

#include <cmath>
#include <utility>

#include "engine/analytics/analytics.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/platform.h"
#include "engine/render/label.h"
#include "engine/render/slider.h"
#include "engine/tween/tween_manager.h"
#include "foundation/common.h"
#include "foundation/global.h"
#include "foundation/player_data.h"

namespace {
// While activation is held back a load reports at most this much progress.
constexpr float kHeldProgress = 0.9f;
}  // namespace

// Empty until another part of the program fills it in; start() tests it because calling an empty
// std::function throws.
std::function<void()> loading::remoteConfigurationRequest;

void loading::describe(engine::FieldVisitor& f) {
  f.field("sceneName", sceneName);
  f.field("m_Slider", m_Slider);
  f.field("m_Text", m_Text);
  f.field("text_ver", text_ver);
  f.field("img_fill", img_fill);
  f.field("img_mao", img_mao);
  f.handler("wxLogin", [this](const engine::HandlerArgs&) { wxLogin(); });
}

void loading::start() {
  if (auto* label = text_ver ? text_ver->getComponent<engine::Label>() : nullptr)
    label->setText("VER:" + Common::get().ver);
  StartLoading();
  // vibrator() reads the vibration switch, so on a first run the defaults that set it to 1 must be
  // stored before that call.
  if (isFirstRun()) writeFirstRunDefaults();
  Global::vibrator(engine(), 80);
  if (Common::get().orvinGameSDK) {
    if (remoteConfigurationRequest)
      remoteConfigurationRequest();
    else
      engine::log::info("loading.configs: no remote configuration client is present; the built-in configuration stays");
  }
  if (engine::platform::isEditor()) return;
  auto& analytics = engine::Analytics::instance();
  // The start event is sent from the callback handed to initialize, not straight after the call.
  analytics.design().initialize([] { engine::Analytics::instance().design().designEvent("loading_start"); });
  analytics.custom().start(Common::get().Lumetric_appKey, Common::get().Lumetric_userCode);
}

bool loading::isFirstRun() {
  if (!PlayerData::hasNewGame()) return true;
  if (PlayerData::getNewGame() == 1) return false;
  engine::log::warning(
      "loading.firstRun: the first-run marker \"pp_newGame\" is stored, but not as the integer 1; "
      "a second start (the player's levels, stars and skins stay), and the marker is set to 1");
  PlayerData::setNewGame(1);
  return false;
}

void loading::writeFirstRunDefaults() {
  PlayerData::setYinLiang(1.0f);
  PlayerData::setYinYue(1);
  PlayerData::setShengYin(1);
  PlayerData::setZhenDong(1);
  const auto& levels = Common::get().guanQiaPaiXu;
  const auto& skins = Common::get().piFuJieSuoShunXu;
  if (levels.empty() || skins.empty())
    engine::log::error("loading.firstRun: the level or skin order table is empty; writing empty lists");
  // front() on an empty vector is undefined, so an empty table gives an empty text, which the list
  // helpers read as an empty list.
  const std::string firstLevel = levels.empty() ? std::string() : levels.front();
  const std::string firstSkin = skins.empty() ? std::string() : skins.front();
  PlayerData::setYiJieSuoGuanQia(firstLevel);
  PlayerData::setYiJieSuoPiFu(firstSkin);
  PlayerData::setDangQianXuanZePiFu(firstSkin);
  std::string stars;
  // One zero for each level, in table order: three levels give "0,0,0".
  for (size_t i = 0; i < levels.size(); ++i) stars += stars.empty() ? "0" : ",0";
  PlayerData::setGuanQiaDeFen(stars);
  // The marker is stored last. If the program stops between these writes, the next start finds no
  // marker and writes all the defaults again.
  PlayerData::setNewGame(1);
}

// Starts a chain of frame callbacks. followLoad reads the progress, catchUp draws up to it and
// returns to followLoad; once the load reaches its held level, fillBar draws the rest up to 100
// and allowSwitch lets the scene in.
void loading::StartLoading() {
  displayed_ = target_ = 0;
  op = engine().loadSceneInBackground("scenes/" + sceneName);
  followLoad();
}

// Reads the load's progress while it is below the held-back level.
void loading::followLoad() {
  // Nothing further is scheduled after a failure, so the chain ends and the bar stays where it is.
  if (!op || op->failed()) {
    engine::log::error("loading.StartLoading: the scene \"" + sceneName + "\" cannot be loaded; staying on the boot scene");
    return;
  }
  // The load can't pass this level before allowActivation(), which is called only after the bar is
  // full, so waiting for 1 here would never end.
  if (op->progress() >= kHeldProgress) {
    target_ = 100;
    fillBar();
    return;
  }
  // Rounded down to whole percentages: a progress of 0.456 gives the target 45.
  target_ = static_cast<int>(std::floor(op->progress() * 100));
  catchUp();
}

// The target stays fixed while the bar catches up: from 12 to 15 it takes three steps, and only
// then is the progress read again, one frame later.
void loading::catchUp() {
  if (displayed_ < target_) {
    showNextPercent([this] { catchUp(); });
    return;
  }
  afterFrames(1, [this] { followLoad(); });
}

void loading::fillBar() {
  if (displayed_ < 100) {
    showNextPercent([this] { fillBar(); });
    return;
  }
  allowSwitch();
}

// One step per frame, then wait for the frame's end. A resume in the frame of the previous step
// (the next-frame wait ran before that frame ended) only waits, so no percentage goes undrawn.
void loading::showNextPercent(std::function<void()> then) {
  const int64_t frame = engine().time().frameCount;
  if (frame != lastStepFrame_) {
    lastStepFrame_ = frame;
    // Counting up before drawing makes 1 the first percentage shown and 100 the last.
    SetLoadingPercentage(++displayed_);
  }
  // `then` runs even when no step was taken, so the callers pass themselves and test their
  // condition again.
  atEndOfFrame(std::move(then));
}

void loading::allowSwitch() {
  // The switch waits for a 0 s tween, i.e. for the next tween update.
  engine::Node* timer = engine().createNode("loading_switch");
  engine::NodeRef timerRef(timer);
  // The callback captures its own share of the load and not `this`, so it doesn't depend on this
  // component still existing when the tween completes.
  auto load = op;
  engine().tweens().moveLocalZ(timer, 0, 0).onComplete([load, timerRef] {
    load->allowActivation();
    if (engine::Node* n = timerRef.get()) n->destroy();
    if (!engine::platform::isEditor()) engine::Analytics::instance().design().designEvent("loading_end");
  });
}

void loading::SetLoadingPercentage(int DisplayProgress) {
  if (auto* slider = m_Slider ? m_Slider->getComponent<engine::Slider>() : nullptr)
    slider->setValue(DisplayProgress * 0.01f);
  if (auto* label = m_Text ? m_Text->getComponent<engine::Label>() : nullptr)
    label->setText(std::to_string(DisplayProgress) + "%");
  if (img_fill && img_mao) {
    // as_const picks the read-only rect(), since the width is only read here.
    const float width = std::as_const(*img_fill).rect().size.x;
    engine::Vec3 at = img_mao->localPosition();
    // Maps 0 to 100 onto the bar from its left end to its right, measured from the middle. With a
    // width of 400, 0 gives -200, 25 gives -100 and 100 gives 200.
    img_mao->setLocalPosition(engine::Vec3{DisplayProgress / 100.f * width - 0.5f * width, at.y, 0});
  }
}

void loading::wxLogin() {
  engine::Node* bridge = engine().find("WxLogin");
  if (!bridge || !bridge->getComponent("WxLogin"))
    engine::log::warning("loading.wxLogin: no WxLogin component on a node \"WxLogin\"");
}
