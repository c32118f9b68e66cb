// The reward backend client: 22 signed calls (login, profile, sign-ins, prize wheel, stage rewards,
// virtual coins, withdrawals, real-name check, piggy bank, device report, tasks, shop activities),
// each answering later on the main thread. Gated calls answer only with code 0; pass-through calls
// hand on whatever came back (the caller reads code and msg); login answers with its typed record.
// Nothing in the game calls it yet.
#pragma once

#include <functional>
#include <string>

#include "services/httpJsonObj.h"
#include "services/signed_request.h"

class tessarSDK {
 public:
  using Callback = signed_request::DocumentCallback;

  // The backend's root (a deployment value) followed by "api/v1/".
  static std::string url;
  static std::string defaultUrl();

  static void login(std::function<void(const httpJsonObj_login::Root&)> callback);
  static void user(Callback callback);
  static void adventures(Callback callback);
  // Writes one line per record of the key-list document, then calls back with the whole document.
  static void configs(Callback callback);
  static void signs(Callback callback);
  static void stage_complete(int levelNumber, Callback callback);
  static void withdraw_config(Callback callback);
  static void check_vc(Callback callback);
  static void withdraw(int withdrawalOptionId, Callback callback);
  static void withdraw_records(Callback callback);
  static void member_real_name(const std::string& fullName, const std::string& idCardNumber, Callback callback);
  static void piggy_bank_show(Callback callback);
  static void piggy_bank_to_account(Callback callback);
  static void report_hardware(const std::string& oaid, Callback callback);
  static void task_state(Callback callback);
  static void task_complete(const std::string& taskId, const std::string& isAllotPiggy, Callback callback);
  static void activity(Callback callback);
  static void activity_goods(const std::string& activityId, Callback callback);
  static void select_act_goods(const std::string& activityId, Callback callback);
  static void goods_exchange_record(const std::string& page, Callback callback);
  static void voucher_record(const std::string& page, Callback callback);
  static void get_activity_task_state(Callback callback);

  // MD5 of the login token, the time in milliseconds and a uniform number from 111111 to 999999.
  static std::string getNonce();
};
