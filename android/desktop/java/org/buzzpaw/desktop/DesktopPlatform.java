// The framework's part on a desktop JVM: nothing is shown or buzzed; every request is written as a
// JSON line to a record file (UTF-8, one object a line, flushed at once) so that tests can read
// exactly what the host classes asked for, and the data folder is the game's.
package org.buzzpaw.desktop;

import com.velmora.hivewarden.android.Host;
import com.velmora.hivewarden.android.HostPlatform;
import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStreamWriter;
import java.io.Writer;
import java.nio.charset.StandardCharsets;
import org.buzzpaw.engine.EnginePlayer;

public final class DesktopPlatform implements HostPlatform {
  private final File record;
  private final File dataFolder;

  private DesktopPlatform(File record, File dataFolder) {
    this.record = record;
    this.dataFolder = dataFolder;
  }

  // Called by the game once its Java VM runs: the stand-ins take the framework's and the running
  // activity's places.
  public static void install(String recordFile, String dataFolder) {
    Host.install(new DesktopPlatform(new File(recordFile), new File(dataFolder)));
    EnginePlayer.currentActivity = new DesktopActivity();
  }

  @Override
  public void showToast(String text) {
    write("{\"call\":\"showToast\",\"text\":" + quote(text) + "}");
  }

  @Override
  public void vibrate(long milliseconds) {
    write("{\"call\":\"vibrate\",\"ms\":" + milliseconds + "}");
  }

  @Override
  public File dataFolder() {
    return dataFolder;
  }

  @Override
  public void installPackage(File apk) {
    write("{\"call\":\"installPackage\",\"path\":" + quote(apk.getPath()) + ",\"bytes\":" + apk.length() + "}");
  }

  @Override
  public boolean startWeChatLogin() {
    write("{\"call\":\"startWeChatLogin\"}");
    return false;
  }

  @Override
  public void log(String line) {
    write("{\"call\":\"log\",\"line\":" + quote(line) + "}");
  }

  static void recordActivity(String method, String... args) {
    StringBuilder list = new StringBuilder("[");
    for (int i = 0; i < args.length; ++i) list.append(i == 0 ? "" : ",").append(quote(args[i]));
    ((DesktopPlatform) Host.platform()).write("{\"call\":\"activity." + method + "\",\"args\":" + list + "]}");
  }

  // Several Java threads (downloads, replies) may write at once.
  private synchronized void write(String line) {
    try (Writer out = new OutputStreamWriter(new FileOutputStream(record, true), StandardCharsets.UTF_8)) {
      out.write(line);
      out.write('\n');
    } catch (IOException e) {
      System.err.println("DesktopPlatform: cannot write " + record + ": " + e.getMessage());
    }
  }

  static String quote(String text) {
    if (text == null) return "null";
    StringBuilder out = new StringBuilder("\"");
    for (int i = 0; i < text.length(); ++i) {
      char c = text.charAt(i);
      if (c == '"' || c == '\\') out.append('\\').append(c);
      else if (c < 0x20) out.append(String.format("\\u%04x", (int) c));
      else out.append(c);
    }
    return out.append('"').toString();
  }
}
