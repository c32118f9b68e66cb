// Field-by-field reads of the login and user answers.
#include "services/httpJsonObj.h"

#include "engine/core/log.h"

namespace {

// Turns a parsed backend answer into a typed Root by copying named fields with exact type checks.
// Both read functions take the same path: envelope fills code and msg, a non-zero code ends the
// read early as a success, and otherwise dataOf picks the object that the payload fields come
// from. The type of the out argument chooses the field overload, so changing a member's type also
// changes what JSON is accepted for it.
bool field(const nlohmann::json& object, const char* name, std::string& out, const std::string& prefix) {
  if (object.is_object() && object.contains(name) && object[name].is_string()) {
    out = object[name].get<std::string>();
    return true;
  }
  engine::log::warning(prefix + "the answer has no text " + name);
  return false;
}

bool field(const nlohmann::json& object, const char* name, int32_t& out, const std::string& prefix) {
  if (object.is_object() && object.contains(name) && object[name].is_number_integer()) {
    // Read as 64 bits first so that the range test sees the real value: 3000000000 is refused
    // here, where a direct narrowing would have stored a different number.
    const int64_t v = object[name].get<int64_t>();
    if (v >= INT32_MIN && v <= INT32_MAX) {
      out = static_cast<int32_t>(v);
      return true;
    }
  }
  engine::log::warning(prefix + "the answer has no 32-bit integer " + name);
  return false;
}

bool field(const nlohmann::json& object, const char* name, float& out, const std::string& prefix) {
  // Integers pass as well, so 12 is stored as 12.0f, while the text "12" is refused.
  if (object.is_object() && object.contains(name) && object[name].is_number()) {
    out = object[name].get<float>();
    return true;
  }
  engine::log::warning(prefix + "the answer has no number " + name);
  return false;
}

template <class Root>
bool envelope(const nlohmann::json& document, Root& out, const std::string& prefix) {
  return field(document, "code", out.code, prefix) && field(document, "msg", out.msg, prefix);
}

const nlohmann::json& dataOf(const nlohmann::json& document) {
  // Static because a reference to it is returned. It stays a JSON null, which field rejects as a
  // non-object, so an answer without data ends in the usual warning.
  static const nlohmann::json none;
  return document.is_object() && document.contains("data") ? document["data"] : none;
}

}  // namespace

bool httpJsonObj_login::read(const nlohmann::json& document, Root& out, const std::string& prefix) {
  if (!envelope(document, out, prefix)) return false;
  // True here means the envelope was readable, not that the request was accepted: out.data is left
  // as it was, and the caller has to look at out.code before using it.
  if (out.code != 0) return true;
  const auto& d = dataOf(document);
  return field(d, "token", out.data.token, prefix) && field(d, "expires_in", out.data.expires_in, prefix);
}

bool httpJsonObj_user::read(const nlohmann::json& document, Root& out, const std::string& prefix) {
  if (!envelope(document, out, prefix)) return false;
  if (out.code != 0) return true;
  const auto& d = dataOf(document);
  Data& o = out.data;
  // The chain stops at the first bad field, so one warning is written, and the fields before it
  // have already been stored in out when false comes back.
  return field(d, "id", o.id, prefix) && field(d, "nickname", o.nickname, prefix) &&
         field(d, "headimgurl", o.headimgurl, prefix) && field(d, "total_withdraw_amount", o.total_withdraw_amount, prefix) &&
         field(d, "virtual_coin", o.virtual_coin, prefix) && field(d, "is_disable", o.is_disable, prefix) &&
         field(d, "invite_code", o.invite_code, prefix) && field(d, "game_id", o.game_id, prefix) &&
         field(d, "created_at", o.created_at, prefix) && field(d, "updated_at", o.updated_at, prefix) &&
         field(d, "withdrawable_amount", o.withdrawable_amount, prefix) && field(d, "is_new_user", o.is_new_user, prefix);
}
