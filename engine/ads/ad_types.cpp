// Names of ad kinds, formats, error codes and view positions.
#include "engine/ads/ad_types.h"

#include <array>

namespace engine {
namespace {

// Turns ad enums into text and text back into enums through tables indexed by the enum's value, so
// a table's order must follow its enum. Parsing walks the same tables, which makes each name read
// back as the value that printed it.
constexpr std::array<const char*, kAdKindCount> kKindNames = {"interstitial", "rewarded", "rewarded-interstitial",
                                                              "banner", "mrec"};
constexpr std::array<const char*, kAdKindCount> kFormats = {"INTER", "REWARDED", "REWARDED_INTER", "BANNER", "MREC"};
constexpr std::array<const char*, 11> kErrorNames = {
    "Unspecified",  "NoFill",           "AdLoadFailed",         "AdDisplayFailed",
    "NetworkError", "NetworkTimeout",   "NoNetwork",            "FullscreenAdAlreadyShowing",
    "FullscreenAdNotReady", "InvalidAdUnitId", "SdkNotInitialized"};

}  // namespace

// The index is not checked: the kind must be one of the kAdKindCount values.
const char* adKindName(AdKind kind) { return kKindNames[static_cast<size_t>(kind)]; }
const char* adFormat(AdKind kind) { return kFormats[static_cast<size_t>(kind)]; }

// The match is exact and case-sensitive: "mrec" parses, "MREC" (a format) gives nullopt.
std::optional<AdKind> parseAdKind(std::string_view name) {
  for (size_t i = 0; i < kKindNames.size(); ++i)
    if (name == kKindNames[i]) return static_cast<AdKind>(i);
  return std::nullopt;
}

// A code past the table's end reads as "Unspecified" instead of indexing outside it.
const char* adErrorName(AdErrorCode code) {
  size_t i = static_cast<size_t>(code);
  return i < kErrorNames.size() ? kErrorNames[i] : "Unspecified";
}

std::optional<AdErrorCode> parseAdErrorCode(std::string_view name) {
  for (size_t i = 0; i < kErrorNames.size(); ++i)
    if (name == kErrorNames[i]) return static_cast<AdErrorCode>(i);
  return std::nullopt;
}

const char* adViewPositionName(AdViewPosition position) {
  switch (position) {
    case AdViewPosition::TopCenter: return "top-center";
    case AdViewPosition::Centered: return "centered";
    case AdViewPosition::BottomCenter: return "bottom-center";
  }
  return "bottom-center";
}

}  // namespace engine
