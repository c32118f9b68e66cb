// The remote-configuration callback, in the order the boot has always applied it.
#include "services/remote_config.h"

#include "foundation/common.h"
#include "foundation/loading.h"
#include "services/orvinGameConfigs.h"
#include "services/orvinGameSDK.h"

namespace {

using R = orvinGameConfigs;

// Replaces target with the item's list when the item is enabled; false when a reader failed.
template <class Enabled, class Read, class T>
bool overrideWhenEnabled(const nlohmann::json& document, Enabled enabled, Read read, T& target) {
  std::optional<bool> on = enabled(document);
  if (!on) return false;
  // A disabled item counts as success: target keeps its present value and apply goes on to the
  // next item.
  if (!*on) return true;
  auto value = read(document);
  if (!value) return false;
  target = std::move(*value);
  return true;
}

template <class Read>
bool assign(const nlohmann::json& document, Read read, bool& target) {
  std::optional<bool> value = read(document);
  if (!value) return false;
  // Unlike overrideWhenEnabled, false is itself the setting here and is written to target.
  target = *value;
  return true;
}

}  // namespace

void RemoteConfig::apply(const nlohmann::json& document) {
  // Comes before the readers because the three ad switches answer true as long as Common holds no
  // document. It is also done when the master switch turns out to be off, so the document is kept
  // although no override is applied.
  Common::get().configs = document;
  std::optional<bool> masterSwitch = R::kaiGuan_all(document);
  if (!masterSwitch || !*masterSwitch) return;
  // From here on the order decides what a failure costs: if the list of array_piFuJieSuoShunXu
  // cannot be read, guanQiaPaiXu is already replaced, but the ad switches and the interstitial
  // settings keep their old values.
  if (!overrideWhenEnabled(document, R::array_guanQiaPaiXu_enable, R::array_guanQiaPaiXu, Common::get().guanQiaPaiXu)) return;
  if (!overrideWhenEnabled(document, R::array_piFuJieSuoShunXu_enable, R::array_piFuJieSuoShunXu, Common::get().piFuJieSuoShunXu))
    return;
  if (!assign(document, R::bool_interstitial, Common::get().interstitial)) return;
  if (!assign(document, R::bool_rewarded, Common::get().rewarded)) return;
  if (!assign(document, R::bool_banner, Common::get().banner)) return;
  if (!overrideWhenEnabled(document, R::array_interstitial_guanQia_enable, R::array_interstitial_guanQia,
                           Common::get().interstitial_guanQia))
    return;
  // The result is not needed, as no step follows.
  overrideWhenEnabled(document, R::float_interstitial_second_enable, R::float_interstitial_second, Common::get().interstitial_second);
}

void RemoteConfig::install() {
  // Nothing is requested yet; the call is made when the boot runs the stored function.
  // installFromFile fills the same slot, so whichever ran last decides the source.
  loading::remoteConfigurationRequest = [] { orvinGameSDK::configs(RemoteConfig::apply); };
}

void RemoteConfig::installFromFile(const std::string& path) {
  // The path is captured by value because the function runs after this call has returned.
  loading::remoteConfigurationRequest = [path] { orvinGameSDK::configsFromFile(path, RemoteConfig::apply); };
}
