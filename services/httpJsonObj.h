// Typed forms of two reward-backend answers, read field by field by name. A field that is missing
// or of the wrong type makes the read fail with one line under the caller's prefix.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace httpJsonObj_login {
struct Data {
  std::string token;   // the login token
  int32_t expires_in = 0;  // its lifetime as the backend states it
};
struct Root {
  int32_t code = 0;
  std::string msg;
  Data data;
};
// Reads the envelope; data is read only for code 0 (a refusal carries none).
bool read(const nlohmann::json& document, Root& out, const std::string& prefix);
}  // namespace httpJsonObj_login

namespace httpJsonObj_user {
struct Data {
  int32_t id = 0;
  std::string nickname;
  std::string headimgurl;  // address of the avatar picture
  float total_withdraw_amount = 0;
  int32_t virtual_coin = 0;
  int32_t is_disable = 0;
  std::string invite_code;
  int32_t game_id = 0;
  std::string created_at;
  std::string updated_at;
  std::string withdrawable_amount;
  std::string is_new_user;
};
struct Root {
  int32_t code = 0;
  std::string msg;
  Data data;
};
bool read(const nlohmann::json& document, Root& out, const std::string& prefix);
}  // namespace httpJsonObj_user
