// The WeChat entry the game's login test button reaches: it asks the platform to start a login and
// tells the test component what happened.
package com.velmora.hivewarden.android;

import org.buzzpaw.engine.EnginePlayer;

public class WXEntryActivity {
  // The node that carries the game's login test component.
  static final String TEST_NODE = "SDKTest";

  public WXEntryActivity() {}

  public void SdkLogin() {
    boolean started = Host.platform().startWeChatLogin();
    EnginePlayer.sendMessage(TEST_NODE, "FromAndroid", started ? "微信登录已发起" : "微信登录不可用");
  }
}
