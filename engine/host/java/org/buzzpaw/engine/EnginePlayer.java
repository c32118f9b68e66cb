// The engine's side of the host bridge in Java: the running activity, which the game may call by
// method name, and the way back into the game. sendMessage may be called from any thread; the
// engine queues the message and runs the named method of the named node on its main thread at
// the start of the next frame.
package org.buzzpaw.engine;

public final class EnginePlayer {
  // Set by the activity that runs the game (on a desktop, by the stand-in that plays its part).
  public static volatile Object currentActivity;

  private EnginePlayer() {}

  // Registered by the engine when it connects to this VM; calling it before then throws
  // UnsatisfiedLinkError.
  public static native void sendMessage(String node, String method, String text);
}
