// The platform the host classes run on, installed once at start-up (by the game's activity on a
// phone, by the desktop stand-ins in tests) and read by every call.
package com.velmora.hivewarden.android;

import org.buzzpaw.engine.EnginePlayer;

public final class Host {
  // The game's node that receives the host's messages.
  public static final String GAME_NODE = "WxLogin";

  private static volatile HostPlatform platform;

  private Host() {}

  public static void install(HostPlatform value) {
    platform = value;
  }

  public static HostPlatform platform() {
    HostPlatform current = platform;
    if (current == null) throw new IllegalStateException("no host platform installed");
    return current;
  }

  // A message to the game's node "WxLogin"; safe from any thread.
  static void tellGame(String method, String text) {
    EnginePlayer.sendMessage(GAME_NODE, method, text);
  }
}
