// The new version a configuration offers, read from the entries "front_newest_version",
// "front_newest_version_size", "front_newest_version_content" and "front_newest_apk_link"; the
// comparison of version numbers; and the offer made once per start when home first shows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace new_version {

struct Offer {
  std::string version;
  std::string size;
  std::vector<std::string> changes;  // one line each
  std::string apkLink;
};

// The offer of a configuration document, or nothing with the reason (the readers log the details)
// when the document lacks any of the four entries or one has the wrong form. Either all four are
// read or none is used. Two forms carry them: the reward backend's key list ({"data": [{"config_key",
// "config_val"}, ...]}, read through its readers), and the start-up configuration, whose data is an
// object: there they are members of data named as the keys ({"data": {"front_newest_version":
// "1.0.3", ...}}). A data of any other kind offers nothing.
std::optional<Offer> read(const std::optional<nlohmann::json>& document, std::string& why);

// Whether offered names a later version than current, compared number by number ("1.0.10" is
// later than "1.0.2", "1.1" equals "1.1.0"). A version that is not numbers joined by "." is never
// later (why says so).
bool isNewer(const std::string& offered, const std::string& current, std::string& why);

// Home calls this each time it shows: the first time in a run, the popup at its scene path opens
// when the received configuration offers a newer version than Common::get().ver; later calls do nothing.
void offerFromHome(engine::Engine& engine);
// A new run (tests).
void resetForNewRun();

}  // namespace new_version
