// The reward backend's calls: each names its parameters in insertion order (the shared ones are
// filled in here), its method, path, answer form and log prefixes.
#include "services/tessarSDK.h"

#include <initializer_list>
#include <map>

#include "engine/core/log.h"
#include "foundation/common.h"
#include "foundation/global.h"
#include "foundation/player_data.h"
#include "foundation/random_helper.h"

namespace {

using signed_request::Form;
using signed_request::Params;

enum class Method { Get, Post };

// The parameters in the given order: the shared names filled from the game's state (one
// timestamp and one nonce per request), the others from extras.
Params build(std::initializer_list<const char*> names, const std::map<std::string, std::string>& extras = {}) {
  // Each listed name yields exactly one entry, in the list's order. A name found neither in extras
  // nor among the shared ones still goes in, with an empty value, so a misspelt name raises no
  // error here.
  Params params;
  for (const char* name : names) {
    const std::string n = name;
    std::string value;
    // A name in extras wins over the shared value. The time and the nonce are worked out only when
    // their names are listed: build({"code"}) fetches just the code.
    if (auto extra = extras.find(n); extra != extras.end())
      value = extra->second;
    else if (n == "appid")
      value = Common::get().appId;
    else if (n == "code")
      value = PlayerData::getCode();
    else if (n == "token")
      value = PlayerData::getToken();
    else if (n == "mb_token")
      value = Common::get().RDID.value_or("");
    else if (n == "timestamp")
      value = Global::GetTimeStamp(false);
    else if (n == "nonce")
      value = tessarSDK::getNonce();
    params.emplace_back(n, std::move(value));
  }
  return params;
}

void send(Method method, const char* path, Params params, const std::string& failure, WebRequestAction onDone) {
  // url is read at each request, so a new value counts from the next call on. The two parts are
  // joined as they stand: "api/v1/" and "stage/complete" give "api/v1/stage/complete", which is
  // why the paths have no leading slash.
  const std::string address = tessarSDK::url + path;
  if (method == Method::Get)
    signed_request::get(address, std::move(params), failure, std::move(onDone));
  else
    signed_request::post(address, std::move(params), failure, std::move(onDone));
}

// A gated or pass-through call: op names the failure prefix "tessarSDK.<op>:".
void call(const char* op, Method method, const char* path, Params params, Form form, const char* answerPrefix,
          tessarSDK::Callback callback) {
  signed_request::Prefixes prefixes{std::string("tessarSDK.") + op + ":", std::string("tessarSDK.") + answerPrefix + ":"};
  // The lambda holds its own copy of prefixes because the answer comes later than this call's
  // return. It is a copy and not a move since prefixes.failure is an argument of the same send and
  // must stay intact.
  send(method, path, std::move(params), prefixes.failure,
       [prefixes, form, callback = std::move(callback)](const WebRequestPtr& request) {
         signed_request::handleAnswer(*request, prefixes, form, callback);
       });
}

// The shared names for calls that add no parameter of their own and need no other order. At
// namespace scope the array behind an initializer_list lives as long as the program, so build can
// walk it at any later time.
constexpr std::initializer_list<const char*> kPlain = {"appid", "code", "timestamp", "token", "nonce"};

}  // namespace

std::string tessarSDK::url = tessarSDK::defaultUrl();

// The parts are joined without a separator, so the root has to end in a slash of its own.
std::string tessarSDK::defaultUrl() { return std::string(Common::rewardBackend()) + "api/v1/"; }

// The three texts are hashed as one: token "ab", time 1700000000000 and number 123456 become
// "ab1700000000000123456". The random part keeps two nonces made in the same millisecond apart,
// save for an equal draw.
std::string tessarSDK::getNonce() {
  return Global::GenerateMD5(PlayerData::getToken() + Global::GetTimeStamp(true) +
                             std::to_string(RandomHelper::GetNormalRandom(RandomHelper::ofSession(), 111111, 999999)));
}

// Sends neither token nor nonce. The callback runs only if three checks pass in turn: the envelope
// can be read, the record converts, and its code is 0. Otherwise the request ends here and the
// caller is not told.
void tessarSDK::login(std::function<void(const httpJsonObj_login::Root&)> callback) {
  const std::string failure = "tessarSDK.login:";
  // The login answer carries the token: it is never written to the log.
  send(Method::Post, "login", build({"appid", "code", "timestamp"}), failure,
       [failure, callback = std::move(callback)](const WebRequestPtr& request) {
         std::optional<nlohmann::json> document = signed_request::readEnvelope(*request, {failure, ""});
         if (!document) return;
         httpJsonObj_login::Root root;
         if (!httpJsonObj_login::read(*document, root, failure)) return;
         if (root.code != 0) {
           engine::log::warning(failure + "refused with code " + std::to_string(root.code) + ": " + root.msg);
           return;
         }
         if (callback) callback(root);
       });
}

// The callback is reached only with code 0 and a list under data, the shape the readers of
// tessarGameConfigs work on; otherwise the method returns without calling back.
void tessarSDK::configs(Callback callback) {
  const std::string failure = "tessarSDK.configs:";
  send(Method::Get, "configs", build({"token", "appid", "timestamp", "nonce"}), failure,
       [failure, callback = std::move(callback)](const WebRequestPtr& request) {
         std::optional<nlohmann::json> document = signed_request::readEnvelope(*request, {failure, ""});
         if (!document) return;
         // If the object has no code, operator[] adds a null, which differs from 0, so that answer
         // is refused too. So is a code sent as the text "0", since a JSON string does not equal a
         // number.
         if ((*document)["code"] != 0) {
           engine::log::warning(failure + request->text());
           return;
         }
         // contains is asked first because operator[] alone would add a null data entry to the
         // document.
         const nlohmann::json* data = document->contains("data") ? &(*document)["data"] : nullptr;
         if (!data || !data->is_array()) {
           engine::log::warning(failure + "the answer has no list of records");
           return;
         }
         // Log text for one field: a string as it is (dump would put quotes round it), a missing
         // field or a record that is no object as empty, other values as compact JSON, such as 30
         // for a number. The replace handler substitutes invalid UTF-8, where the default one
         // would throw in the middle of the listing.
         auto text = [](const nlohmann::json& record, const char* name) {
           if (!record.is_object() || !record.contains(name)) return std::string();
           const auto& v = record[name];
           return v.is_string() ? v.get<std::string>() : v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
         };
         for (size_t i = 0; i < data->size(); ++i) {
           const auto& record = (*data)[i];
           engine::log::info("tessarSDK.游戏配置:" + std::to_string(i) + ":" + text(record, "config_name") + ":" +
                             text(record, "config_key") + ":" + text(record, "config_val"));
         }
         if (callback) callback(*document);
       });
}

void tessarSDK::user(Callback cb) {
  // mb_token goes along even when RDID holds nothing: build then gives it an empty value.
  call("user", Method::Post, "user", build({"appid", "code", "mb_token", "timestamp", "token", "nonce"}), Form::Gated, "用户信息", std::move(cb));
}
void tessarSDK::adventures(Callback cb) { call("adventures", Method::Get, "adventures", build(kPlain), Form::Gated, "大转盘奖品列表", std::move(cb)); }
void tessarSDK::signs(Callback cb) { call("signs", Method::Get, "signs", build(kPlain), Form::Gated, "签到列表", std::move(cb)); }
void tessarSDK::stage_complete(int levelNumber, Callback cb) {
  call("stage_complete", Method::Post, "stage/complete",
       build({"appid", "code", "timestamp", "token", "nonce", "stage_id"}, {{"stage_id", std::to_string(levelNumber)}}),
       Form::Gated, "过关奖励", std::move(cb));
}
void tessarSDK::withdraw_config(Callback cb) {
  call("withdraw_config", Method::Get, "withdraw/config", build(kPlain), Form::Gated, "提现配置", std::move(cb));
}
void tessarSDK::check_vc(Callback cb) { call("check_vc", Method::Get, "check/vc", build(kPlain), Form::Gated, "核对虚拟币", std::move(cb)); }
void tessarSDK::withdraw(int withdrawalOptionId, Callback cb) {
  call("withdraw", Method::Post, "withdraw",
       build({"appid", "code", "timestamp", "token", "nonce", "w_id"}, {{"w_id", std::to_string(withdrawalOptionId)}}),
       Form::PassThrough, "发起提现", std::move(cb));
}
void tessarSDK::withdraw_records(Callback cb) {
  call("withdraw_records", Method::Get, "withdraw/records", build(kPlain), Form::Gated, "提现记录", std::move(cb));
}
void tessarSDK::member_real_name(const std::string& fullName, const std::string& idCardNumber, Callback cb) {
  call("member_real_name", Method::Post, "member/real/name",
       build({"appid", "code", "timestamp", "token", "nonce", "real_name", "id_card"},
             {{"real_name", fullName}, {"id_card", idCardNumber}}),
       Form::PassThrough, "实名认证", std::move(cb));
}
void tessarSDK::piggy_bank_show(Callback cb) {
  call("piggy_bank_show", Method::Get, "piggy/bank/show", build(kPlain), Form::Gated, "存钱罐展示页接口", std::move(cb));
}
// Only the shared names are sent, so the caller cannot choose an amount through this call.
void tessarSDK::piggy_bank_to_account(Callback cb) {
  call("piggy_bank_to_account", Method::Post, "piggy/bank/to/account", build(kPlain), Form::PassThrough,
       "存钱罐虚拟币提现到账户余额", std::move(cb));
}
void tessarSDK::report_hardware(const std::string& oaid, Callback cb) {
  // With a code and a token present the order is timestamp, nonce, oaid, appid, code, token. The
  // nonce is made even while the token is still empty.
  Params params = build({"timestamp", "nonce", "oaid", "appid"}, {{"oaid", oaid}});
  // The login code and token go along only once there are some.
  for (const char* optional : {"code", "token"}) {
    // Building one name at a time gives a list of exactly one entry, so front() is valid, and
    // makes no second timestamp or nonce.
    Params one = build({optional});
    if (!one.front().second.empty()) params.push_back(one.front());
  }
  call("report_hardware", Method::Post, "report/hardware", std::move(params), Form::PassThrough, "上报用户设备信息", std::move(cb));
}
void tessarSDK::task_state(Callback cb) { call("task_state", Method::Get, "task/state", build(kPlain), Form::Gated, "任务完成状态", std::move(cb)); }
void tessarSDK::task_complete(const std::string& taskId, const std::string& isAllotPiggy, Callback cb) {
  call("task_complete", Method::Post, "task/complete",
       build({"is_allot_piggy", "code", "timestamp", "nonce", "task_id", "appid", "token"},
             {{"is_allot_piggy", isAllotPiggy}, {"task_id", taskId}}),
       Form::PassThrough, "完成任务", std::move(cb));
}
void tessarSDK::activity(Callback cb) {
  // The same five names as kPlain but with the timestamp first; build keeps the order it is given,
  // so the list is written out.
  call("activity", Method::Get, "activity", build({"timestamp", "appid", "code", "token", "nonce"}), Form::Gated, "获取商城活动列表",
       std::move(cb));
}
void tessarSDK::activity_goods(const std::string& activityId, Callback cb) {
  call("activity_goods", Method::Get, "activity/goods",
       build({"timestamp", "appid", "code", "token", "act_id", "nonce"}, {{"act_id", activityId}}), Form::Gated,
       "获取商城活动商品列表", std::move(cb));
}
void tessarSDK::select_act_goods(const std::string& activityId, Callback cb) {
  call("select_act_goods", Method::Get, "select/act/goods",
       build({"timestamp", "appid", "code", "token", "act_id", "nonce"}, {{"act_id", activityId}}), Form::Gated,
       "获取用户选中活动商品", std::move(cb));
}
void tessarSDK::goods_exchange_record(const std::string& page, Callback cb) {
  call("goods_exchange_record", Method::Get, "goods/exchange/record",
       build({"timestamp", "appid", "code", "token", "page", "nonce"}, {{"page", page}}), Form::Gated, "商品兑换记录", std::move(cb));
}
void tessarSDK::voucher_record(const std::string& page, Callback cb) {
  call("voucher_record", Method::Get, "voucher/record",
       build({"timestamp", "appid", "code", "token", "page", "nonce"}, {{"page", page}}), Form::Gated, "代金券获取记录", std::move(cb));
}
// Unlike task_state, this one is a POST and calls back on a refusal too, so a callback written for
// one does not simply fit the other.
void tessarSDK::get_activity_task_state(Callback cb) {
  call("get_activity_task_state", Method::Post, "get/activity/task/state", build({"timestamp", "appid", "code", "token", "nonce"}),
       Form::PassThrough, "代金券任务列表", std::move(cb));
}
