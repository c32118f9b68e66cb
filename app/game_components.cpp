// The game's component types, one line each.
#include "app/game_components.h"

#include "actors/Bee.h"
#include "actors/Move.h"
#include "actors/MoveUpDown.h"
#include "actors/node_diCi.h"
#include "actors/node_mao.h"
#include "actors/node_miFeng.h"
#include "actors/node_miFengWo.h"
#include "actors/node_quanTou_pengZhuangTi.h"
#include "actors/node_xian.h"
#include "audio/audio_controller.h"
#include "engine/core/registry.h"
#include "foundation/CorvaWebRequestMgr.h"
#include "foundation/loading.h"
#include "foundation/node_tips.h"
#include "foundation/yanjiang_effect.h"
#include "services/SDKTest.h"
#include "services/WxLogin.h"
#include "services/home_screen.h"
#include "services/remote_config.h"
#include "ui/node_guanQiaUI.h"
#include "ui/node_guanQiaXuanZe.h"
#include "ui/node_jieSuan.h"
#include "ui/node_jieSuan_gai.h"
#include "ui/node_sheZhi.h"
#include "ui/node_tc_banBenShengJi.h"
#include "ui/node_tiShi.h"
#include "ui/node_ui.h"
#include "ui/node_zhuYe.h"
#include "ui/widgets/ButtonSprite.h"
#include "ui/widgets/ScrollView.h"
#include "ui/node_huoDePiFu.h"
#include "ui/node_piFuShangDian.h"
#include "ui/widgets/ButtonBreath.h"
#include "ui/widgets/EraseMask.h"
#include "ui/widgets/DevLogFeed.h"
#include "ui/widgets/FingerSwipe.h"
#include "ui/widgets/FingerTips.h"
#include "ui/widgets/RewardBurst.h"
#include "ui/widgets/btn_buManNengLiang.h"
#include "ui/widgets/markers.h"
#include "ui/widgets/node_log.h"
#include "ui/widgets/node_xiaoHongBao.h"
#include "ui/widgets/node_xiaoShiCai.h"
#include "ui/widgets/slider_huanDong.h"
#include "level/Line.h"
#include "level/LinesDrawer.h"
#include "level/level.h"
#include "level/level_hint.h"
#include "level/node_daoJiShi.h"
#include "level/node_game.h"

// Fills the process-wide component registry with the game's component types, then installs the
// remote configuration hook the boot relies on. Each add takes its type as a template argument, so
// a component can be listed only when the header declaring it is included above. The calls share
// no state except that one registry. All of this has to happen before anything looks a component
// type up, which means before the first engine of the process runs and before a scene or level
// template is loaded.
void registerGameComponents() {
  // The reference matters: plain auto would ask for a copy, and types added to a copy would not
  // reach the registry that the rest of the process sees through instance().
  auto& registry = engine::ComponentRegistry::instance();
  // Each type appears once in this list. A new component needs one more line here plus its include
  // at the top; a type left out is not registered by this call, even though the code using it
  // still compiles.
  registry.add<loading>();
  registry.add<node_tips>();
  registry.add<yanjiang_effect>();
  registry.add<AudioController>();
  registry.add<node_miFengWo>();
  registry.add<node_mao>();
  registry.add<Bee>();
  registry.add<node_diCi>();
  registry.add<node_miFeng>();
  registry.add<MoveUpDown>();
  registry.add<Move>();
  registry.add<node_quanTou_pengZhuangTi>();
  registry.add<node_xian>();
  registry.add<Line>();
  registry.add<LinesDrawer>();
  registry.add<level>();
  registry.add<level_hint>();
  registry.add<node_daoJiShi>();
  registry.add<node_game>();
  registry.add<node_ui>();
  registry.add<node_zhuYe>();
  registry.add<node_guanQiaUI>();
  registry.add<node_jieSuan>();
  registry.add<node_jieSuan_gai>();
  registry.add<node_sheZhi>();
  registry.add<ButtonSprite>();
  registry.add<node_guanQiaXuanZe>();
  registry.add<ScrollView>();
  registry.add<node_piFuShangDian>();
  registry.add<node_huoDePiFu>();
  registry.add<btn>();
  registry.add<btn_nengLiang>();
  registry.add<btn_buManNengLiang>();
  registry.add<slider_huanDong>();
  registry.add<ButtonBreath>();
  registry.add<FingerTips>();
  registry.add<FingerSwipe>();
  registry.add<node_xiaoHongBao>();
  registry.add<RewardBurst>();
  registry.add<node_xiaoShiCai>();
  registry.add<node_log>();
  registry.add<DevLogFeed>();
  registry.add<EraseMask>();
  registry.add<HomeScreen>();
  registry.add<WxLogin>();
  registry.add<SDKTest>();
  registry.add<node_tiShi>();
  registry.add<node_tc_banBenShengJi>();
  registry.add<CorvaWebRequestMgr>();
  // The boot's remote configuration request comes from the service layer above it.
  RemoteConfig::install();
}
