// The host calls the game makes by class and method name: the toast, a vibration of a given
// length and the download of a new package. The game makes a new instance for every call, so
// nothing is kept here; what lasts lives in the installed platform and the running download.
package com.velmora.hivewarden.android;

public class MainActivity {
  // Longer vibrations are cut to this: a duration comes as text and should never buzz for minutes.
  static final long MAX_VIBRATION_MS = 5000;

  public MainActivity() {}

  public void showToast(String text) {
    Host.platform().showToast(text == null ? "" : text);
  }

  // milliseconds as decimal text, such as "100".
  public void vibratorX(String milliseconds) {
    long length;
    try {
      length = Long.parseLong(milliseconds == null ? "" : milliseconds.trim());
    } catch (NumberFormatException e) {
      Host.platform().log("vibratorX: not a duration: \"" + milliseconds + "\"");
      return;
    }
    if (length <= 0) return;
    Host.platform().vibrate(Math.min(length, MAX_VIBRATION_MS));
  }

  // Downloads the package at url (https only) to path (inside the data folder), telling the game
  // the progress as "setShengJiJinDu" and a failure as "FromAndroid", then offers it for install.
  public void downloadAPK(String url, String path) {
    PackageDownload.start(url, path);
  }
}
