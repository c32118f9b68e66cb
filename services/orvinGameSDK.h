// The configuration service client: the signed request for the remote configuration file, and two
// more signed calls (user, adventures) that nothing in the game makes. Each answers later on the
// main thread, with the whole document, and only for a document whose code is 0.
#pragma once

#include <string>

#include "services/signed_request.h"

class orvinGameSDK {
 public:
  // The configuration server's root (a deployment value) followed by "gameConfigs/".
  static std::string url;

  static void configs(signed_request::DocumentCallback callback);
  static void user(signed_request::DocumentCallback callback);
  static void adventures(signed_request::DocumentCallback callback);
  // The configuration's answer read from a file instead of asked of the server (a configuration
  // tried out without one, and tests), handled as the server's answer is; the callback runs at once.
  static void configsFromFile(const std::string& path, const signed_request::DocumentCallback& callback);
  // MD5 of the login token, the time in milliseconds and a random number from 111111 to 999999.
  static std::string getNonce();

  // "gameConfigs_" + game name + "_" + version + ".json".
  static std::string configFileName();
  static std::string defaultUrl();
};
