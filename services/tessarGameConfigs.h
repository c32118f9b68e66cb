// Readers of the reward backend's key-list configuration document (data: a list of config_name /
// config_key / config_val records). Each reader's key is its own name; it gives the config_val of
// the first record with that key, converted, or nothing with one warning line
// "tessarGameConfigs.<reader>: ..." (no such record: an index error; or a value of another type).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#define TESSAR_BOOL_READERS(X) X(front_real_register_switch) X(front_show_banner_switch)
#define TESSAR_INT_READERS(X)                                                                                     \
  X(front_vi_allow_num) X(front_tixian_vi_chance) X(front_popup_chaping_chance) X(front_popup_chaping_time)       \
  X(front_show_chaping_change) X(front_show_chaping_time) X(front_popup_close_vi_chance) X(front_popup_close_vi_num) \
  X(front_super_red_time) X(front_luck_red_ball_count) X(front_bubble_red_time) X(front_fragment_ball_count)      \
  X(front_fragment_level_chance) X(front_fragment_level_num) X(front_fragment_pass_level_chance)
#define TESSAR_TEXT_READERS(X) \
  X(front_newest_version) X(front_newest_version_size) X(front_newest_apk_link) X(front_activity_condition)
#define TESSAR_JSON_READERS(X) X(front_newest_version_content) X(front_activity_prize)

class tessarGameConfigs {
 public:
  using Json = nlohmann::json;
#define TESSAR_DECLARE_BOOL(name) static std::optional<bool> name(const Json& document);
#define TESSAR_DECLARE_INT(name) static std::optional<int32_t> name(const Json& document);
#define TESSAR_DECLARE_TEXT(name) static std::optional<std::string> name(const Json& document);
#define TESSAR_DECLARE_JSON(name) static std::optional<Json> name(const Json& document);
  TESSAR_BOOL_READERS(TESSAR_DECLARE_BOOL)
  TESSAR_INT_READERS(TESSAR_DECLARE_INT)
  TESSAR_TEXT_READERS(TESSAR_DECLARE_TEXT)
  TESSAR_JSON_READERS(TESSAR_DECLARE_JSON)
#undef TESSAR_DECLARE_BOOL
#undef TESSAR_DECLARE_INT
#undef TESSAR_DECLARE_TEXT
#undef TESSAR_DECLARE_JSON
};
