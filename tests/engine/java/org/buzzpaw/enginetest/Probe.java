// What the engine's JNI tests call: it keeps what it was handed, throws when asked to, and sends
// messages back from threads of its own.
package org.buzzpaw.enginetest;

import org.buzzpaw.engine.EnginePlayer;

public class Probe {
  // Every text handed in, in order, joined by "|" per call and ";" between calls.
  private static final StringBuilder seen = new StringBuilder();

  public Probe() {}

  private static synchronized void note(String text) {
    seen.append(text).append(';');
  }

  public static synchronized String takeSeen() {
    String out = seen.toString();
    seen.setLength(0);
    return out;
  }

  public void take(String text) {
    note("take:" + text);
  }

  public String answer(String a, String b) {
    note("answer:" + a + "|" + b);
    return "not read";
  }

  public void refuse(String text) {
    throw new IllegalStateException("refused " + text);
  }

  public static void still(String text) {
    note("static:" + text);
  }

  // Makes a probe the running activity.
  public static void becomeActivity() {
    EnginePlayer.currentActivity = new Probe();
  }

  // Lengths in UTF-16 units, so a test sees exactly what arrived.
  public void measure(String text) {
    note("units:" + text.length() + ",codepoints:" + text.codePointCount(0, text.length()));
  }

  public static void reply(String node, String method, String text) {
    Thread t = new Thread(() -> EnginePlayer.sendMessage(node, method, text), "probe-reply");
    t.start();
  }

  public static void replyNulls() {
    Thread t = new Thread(() -> EnginePlayer.sendMessage(null, "FromAndroid", null), "probe-nulls");
    t.start();
  }
}
