// Everything the host classes need from the Android framework, behind one interface: on a phone
// the game's activity installs the framework's implementation; on a desktop JVM the tests install
// stand-ins that record what they were asked. The host classes themselves touch no android.* type.
package com.velmora.hivewarden.android;

import java.io.File;

public interface HostPlatform {
  void showToast(String text);

  void vibrate(long milliseconds);

  // The app's own files folder: the game's persistent data folder, the only place a package may
  // be saved to.
  File dataFolder();

  // Hands a downloaded package to the system installer (the player confirms there).
  void installPackage(File apk);

  // Starts a WeChat login; false when this build has no way to.
  boolean startWeChatLogin();

  // A line in the platform's log.
  void log(String line);
}
