// The remote configuration document: the boot's callback that applies it, then every reader of
// orvinGameConfigs, on any JSON document.
#include "tests/fuzz/fuzz_game.h"
#include "services/orvinGameConfigs.h"
#include "services/remote_config.h"

// Bytes that don't parse as JSON end the run early, so only well-formed documents of whatever
// shape reach the code under test.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::game();
  // With exceptions turned off by the last argument, malformed bytes yield a discarded value
  // instead of a throw that would end the process.
  const nlohmann::json d = nlohmann::json::parse(data, data + size, nullptr, false);
  if (d.is_discarded()) return 0;
  RemoteConfig::apply(d);
  using C = orvinGameConfigs;
  // Returned values are dropped: a reader passes if it neither throws nor crashes on the document.
  C::kaiGuan_all(d);
  C::array_guanQiaPaiXu_enable(d);
  C::array_guanQiaPaiXu(d);
  C::array_piFuJieSuoShunXu_enable(d);
  C::array_piFuJieSuoShunXu(d);
  C::bool_interstitial(d);
  C::bool_rewarded(d);
  C::bool_banner(d);
  C::array_interstitial_guanQia_enable(d);
  C::array_interstitial_guanQia(d);
  C::float_interstitial_second_enable(d);
  C::float_interstitial_second(d);
  C::front_vi_allow_num(d);
  C::front_newest_version(d);
  C::front_newest_version_size(d);
  C::front_newest_version_content(d);
  C::front_newest_apk_link(d);
  C::front_activity_prize(d);
  fuzz::forgetLog();
  return 0;
}
