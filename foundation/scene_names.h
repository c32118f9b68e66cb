// The names by which the game finds its collaborators: scene paths, resource paths and the
// case-sensitive name parts that mark actors inside a level's content.
#pragma once

#include <string>
#include <string_view>

namespace scene_names {

// Also the root LinesDrawer uses to convert the finger to canvas units and to limit its test for
// interface nodes under it.
inline constexpr const char* kCanvas = "Canvas";
inline constexpr const char* kGame = "Canvas/node_game";
inline constexpr const char* kLevelContainer = "Canvas/node_game/node_level";
inline constexpr const char* kSharedBodies = "Canvas/node_game/pengzhuang";
inline constexpr const char* kUi = "Canvas/node_ui";
// The paths from here to kHudCoinChip spell out this node in full, so renaming it in the scene
// means changing each of them.
inline constexpr const char* kLevelHud = "Canvas/node_ui/node_guanQiaUI";
// LinesDrawer shows this node while a stroke is blocked and hides it when a point is allowed.
inline constexpr const char* kLineError = "Canvas/node_ui/node_guanQiaUI/LineError";
inline constexpr const char* kLevelTitle = "Canvas/node_ui/node_guanQiaUI/text_biaoTi";
inline constexpr const char* kHudCoinCount = "Canvas/node_ui/node_guanQiaUI/node_jinBi/text_zongJinBi";
inline constexpr const char* kHudCoinChip = "Canvas/node_ui/node_guanQiaUI/node_jinBi/img_di";
inline constexpr const char* kVersionPopup = "Canvas/node_ui/node_tc_banBenShengJi";
inline constexpr const char* kEffects = "Canvas/node_fx";
inline constexpr const char* kMoneyCounter = "Canvas/node_menu_top/node_rmb";
inline constexpr const char* kAdBridge = "Canvas/node_Kestrad";
// This path and the next do not start at Canvas.
inline constexpr const char* kAudio = "node_yinXiao";
inline constexpr const char* kAndroidBridge = "WxLogin";

inline constexpr const char* kCountdownTemplate = "prefab/daoJu/node_daoJiShi";
inline constexpr const char* kToastTemplate = "prefab/node_tips";
inline constexpr const char* kVanishEffectTemplate = "prefab/dongHua/yanjiang_effect";
// The id is appended unchanged: "12" gives "prefab/level/level_12", whose last part equals
// levelNodeName("12").
inline std::string levelTemplate(const std::string& levelId) { return "prefab/level/level_" + levelId; }
inline std::string levelNodeName(const std::string& levelId) { return "level_" + levelId; }
inline std::string skinTemplate(const std::string& skinId) { return "prefab/renWu/" + skinId; }

// A physics layer name, not a path. LinesDrawer::start looks up its index; without such a layer
// finished strokes stay on their own.
inline constexpr const char* kStrokeLayer = "Lines";
inline constexpr const char* kBeeLayer = "node_miFeng";

// Actors are recognised by case-sensitive parts of their names: "mao_2" is a dog, "Mao" is not.
inline bool isDogName(std::string_view name) { return name.find("mao") != std::string_view::npos; }
// Either part may stand anywhere in the name: "miFengWo_1" and "shuiQiang" match, "mifengwo" does
// not.
inline bool isHiveName(std::string_view name) {
  return name.find("miFengWo") != std::string_view::npos || name.find("shuiQiang") != std::string_view::npos;
}
// A substring test as well, so a name with a suffix such as "LinesDrawer_2" matches.
inline bool isStrayDrawerName(std::string_view name) { return name.find("LinesDrawer") != std::string_view::npos; }

}  // namespace scene_names
