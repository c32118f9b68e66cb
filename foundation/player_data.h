// Everything the game keeps between runs, one "pp_" key each, straight over the persistent store
// (no caching: every getter reads the store, every setter is durable when it returns).
// Stored lists are single texts with "," between entries (see the list helpers below).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// (getter/setter suffix, key, C++ type)
#define PLAYER_DATA_INT_KEYS(X)                           \
  X(NowGuanQiaID, "pp_nowGuanQiaID")                      \
  X(NowGuanQiaID_caiDan, "pp_nowGuanQiaID_caiDan")        \
  X(ShiWuNum, "pp_shiWuNum")                              \
  X(GuanQiaNum, "pp_guanQiaNum")                          \
  X(HongBao, "pp_hongBao")                                \
  X(Qian, "pp_qian")                                      \
  X(YinYue, "pp_yinYue")                                  \
  X(ShengYin, "pp_shengYin")                              \
  X(ZhenDong, "pp_zhenDong")                              \
  X(XRHBnum, "pp_xrhbNum")                                \
  X(DeFen, "pp_deFen")                                    \
  X(ZuiGaoFen, "pp_zuiGaoFen")                            \
  X(JinBi, "pp_jinBi")                                    \
  X(Token_Expires_In, "pp_token_Expires_In")              \
  X(NewGame, "pp_newGame")                                \
  X(ShiMingRenZheng, "pp_shiMingRenZheng")                \
  X(TiXianCiShu, "pp_tiXianCiShu")                        \
  X(VideoNum, "pp_videoNum")                              \
  X(PinTuJinRiShengYuCiShu, "pp_ptjrcs")

#define PLAYER_DATA_TEXT_KEYS(X)                          \
  X(YiJieSuoGuanQia, "pp_yjsgq")                          \
  X(GuanQiaDeFen, "pp_gqdf")                              \
  X(YiJieSuoPiFu, "pp_yjspf")                             \
  X(DangQianXuanZePiFu, "pp_dqxzpf")                      \
  X(Code, "pp_code")                                      \
  X(Token, "pp_token")                                    \
  X(GameSave, "pp_gameSave")                              \
  X(TianJiangHongBaoDate, "pp_tjhbDate")                  \
  X(GameDate, "pp_gameDate")                              \
  X(PinTuDate, "pp_ptDate")

#define PLAYER_DATA_FLOAT_KEYS(X) X(YinLiang, "pp_yinLiang")

class PlayerData {
 public:
#define PLAYER_DATA_DECLARE_INT(Name, Key) \
  static int32_t get##Name();              \
  static void set##Name(int32_t value);
#define PLAYER_DATA_DECLARE_TEXT(Name, Key) \
  static std::string get##Name();           \
  static void set##Name(const std::string& value);
#define PLAYER_DATA_DECLARE_FLOAT(Name, Key) \
  static float get##Name();                  \
  static void set##Name(float value);
  PLAYER_DATA_INT_KEYS(PLAYER_DATA_DECLARE_INT)
  PLAYER_DATA_TEXT_KEYS(PLAYER_DATA_DECLARE_TEXT)
  PLAYER_DATA_FLOAT_KEYS(PLAYER_DATA_DECLARE_FLOAT)
#undef PLAYER_DATA_DECLARE_INT
#undef PLAYER_DATA_DECLARE_TEXT
#undef PLAYER_DATA_DECLARE_FLOAT

  // Whether the first-run marker is stored at all, in whatever type.
  static bool hasNewGame();

  // The value clamped into the stored integer range, so a sum or product that would wrap past
  // it stops at its end instead.
  static int32_t saturate(int64_t value);
  // Adds coins to the balance (saturating: a full purse stays full rather than wrapping to a
  // debt) and returns the new balance. Every payment of coins goes through here.
  static int32_t addJinBi(int32_t amount);

  // The list encoding: entries split at every ",", joined with "," (no spaces, no brackets).
  // An empty text is an empty list.
  static std::vector<std::string> splitList(const std::string& text);
  static std::string joinList(const std::vector<std::string>& entries);
  static bool listContains(const std::string& text, const std::string& entry);
  // Appends an entry unless it is already there; the bare entry when the text is empty.
  static std::string appendToList(const std::string& text, const std::string& entry);
  // An entry of a list read as a whole decimal number (an optional sign, then digits only, within
  // 32 bits); nothing for anything else, such as "", " 2", "2a" or "1.5".
  static std::optional<int32_t> listNumber(const std::string& entry);
};
