// The running activity on a desktop JVM, for the game's calls by method name. Its replies come
// from a thread of their own, as a phone's callbacks do, so the game's queue is exercised.
package org.buzzpaw.desktop;

import org.buzzpaw.engine.EnginePlayer;

public final class DesktopActivity {
  // Sends text back to the node "WxLogin" as "FromAndroid".
  public void echo(String text) {
    send("WxLogin", "FromAndroid", text);
  }

  // Sends any message to the game, as the host would.
  public void send(String node, String method, String text) {
    DesktopPlatform.recordActivity("send", node, method, text);
    Thread reply = new Thread(() -> EnginePlayer.sendMessage(node, method, text), "host-reply");
    reply.setDaemon(true);
    reply.start();
  }
}
