// The small vocabulary of the ad mediation interface: the five ad kinds, the SDK's error codes
// with their printable names, error records, rewards and where a banner view sits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class AdKind { Interstitial, Rewarded, RewardedInterstitial, Banner, MRec };
inline constexpr int kAdKindCount = 5;

inline bool isFullScreen(AdKind kind) { return kind != AdKind::Banner && kind != AdKind::MRec; }
inline bool isRewarded(AdKind kind) { return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial; }
// "interstitial", "rewarded", "rewarded-interstitial", "banner", "mrec" (the runner's words).
const char* adKindName(AdKind kind);
std::optional<AdKind> parseAdKind(std::string_view name);
// The format an ad information record carries: "INTER", "REWARDED", ...
const char* adFormat(AdKind kind);

enum class AdErrorCode {
  Unspecified,
  NoFill,
  AdLoadFailed,
  AdDisplayFailed,
  NetworkError,
  NetworkTimeout,
  NoNetwork,
  FullscreenAdAlreadyShowing,
  FullscreenAdNotReady,
  InvalidAdUnitId,
  SdkNotInitialized,
};
const char* adErrorName(AdErrorCode code);
std::optional<AdErrorCode> parseAdErrorCode(std::string_view name);

struct AdError {
  AdErrorCode code = AdErrorCode::Unspecified;
  std::string message;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

enum class AdViewPosition { TopCenter, Centered, BottomCenter };
const char* adViewPositionName(AdViewPosition position);

}  // namespace engine
