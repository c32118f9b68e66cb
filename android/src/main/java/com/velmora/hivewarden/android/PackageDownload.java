// One package download at a time, on its own thread: https only, saved inside the data folder
// (first under a ".part" name, so a cut-off download never passes for a package), progress sent to
// the game at each whole percent as "setShengJiJinDu", the package offered for install at the end.
// Every refusal and failure is logged and told to the game as "FromAndroid".
package com.velmora.hivewarden.android;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.net.HttpURLConnection;
import java.net.URI;
import java.net.URISyntaxException;
import java.nio.file.Files;
import java.nio.file.StandardCopyOption;
import java.util.Locale;
import java.util.concurrent.atomic.AtomicBoolean;

final class PackageDownload implements Runnable {
  static final String PROGRESS = "setShengJiJinDu";
  static final String MESSAGE = "FromAndroid";
  // No application package of ours comes near this; a larger answer is not a package.
  static final long MAX_BYTES = 512L * 1024 * 1024;
  static final int CONNECT_TIMEOUT_MS = 15000;
  static final int READ_TIMEOUT_MS = 30000;

  private static final AtomicBoolean running = new AtomicBoolean(false);

  private final URI address;
  private final File target;

  private PackageDownload(URI address, File target) {
    this.address = address;
    this.target = target;
  }

  static void start(String url, String path) {
    URI address;
    File target;
    try {
      address = httpsAddress(url);
      target = insideDataFolder(path);
    } catch (IllegalArgumentException | IOException e) {
      refuse("新版本下载被拒绝：" + e.getMessage());
      return;
    }
    if (!running.compareAndSet(false, true)) {
      refuse("新版本正在下载中");
      return;
    }
    Thread worker = new Thread(new PackageDownload(address, target), "package-download");
    worker.setDaemon(true);
    worker.start();
  }

  static URI httpsAddress(String url) {
    if (url == null) throw new IllegalArgumentException("no address");
    URI address;
    try {
      address = new URI(url.trim());
    } catch (URISyntaxException e) {
      throw new IllegalArgumentException("not an address: " + url);
    }
    if (!"https".equalsIgnoreCase(address.getScheme()) || address.getHost() == null)
      throw new IllegalArgumentException("not an https address: " + url);
    return address;
  }

  static File insideDataFolder(String path) throws IOException {
    if (path == null || path.isEmpty()) throw new IllegalArgumentException("no file path");
    File folder = Host.platform().dataFolder().getCanonicalFile();
    File target = new File(path).getCanonicalFile();
    if (!target.toPath().startsWith(folder.toPath()) || target.equals(folder))
      throw new IllegalArgumentException("the path leaves the data folder: " + path);
    return target;
  }

  private static void refuse(String why) {
    Host.platform().log("downloadAPK: " + why);
    Host.tellGame(MESSAGE, why);
  }

  @Override
  public void run() {
    File part = new File(target.getPath() + ".part");
    try {
      download(part);
      Files.move(part.toPath(), target.toPath(), StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
      Host.tellGame(PROGRESS, "1");
      Host.platform().installPackage(target);
    } catch (IOException | RuntimeException e) {
      if (!part.delete() && part.exists()) Host.platform().log("downloadAPK: could not remove " + part);
      refuse("新版本下载失败：" + e.getMessage());
    } finally {
      running.set(false);
    }
  }

  private void download(File part) throws IOException {
    HttpURLConnection connection = (HttpURLConnection) address.toURL().openConnection();
    try {
      connection.setConnectTimeout(CONNECT_TIMEOUT_MS);
      connection.setReadTimeout(READ_TIMEOUT_MS);
      // Redirects are followed only from https to https (the connection never changes protocol).
      connection.setInstanceFollowRedirects(true);
      int status = connection.getResponseCode();
      if (status != HttpURLConnection.HTTP_OK) throw new IOException("HTTP " + status);
      long total = connection.getContentLengthLong();
      if (total > MAX_BYTES) throw new IOException("the package is larger than " + MAX_BYTES + " bytes");
      Host.tellGame(PROGRESS, "0");
      long received = 0;
      int lastPercent = 0;
      byte[] buffer = new byte[64 * 1024];
      try (InputStream in = connection.getInputStream(); FileOutputStream out = new FileOutputStream(part)) {
        for (int n; (n = in.read(buffer)) > 0;) {
          out.write(buffer, 0, n);
          received += n;
          if (received > MAX_BYTES) throw new IOException("the package is larger than " + MAX_BYTES + " bytes");
          if (total > 0) {
            int percent = (int) (received * 100 / total);
            // The last percent is said once the package is in place.
            if (percent > lastPercent && percent < 100) {
              lastPercent = percent;
              Host.tellGame(PROGRESS, String.format(Locale.ROOT, "%.3f", (double) received / total));
            }
          }
        }
        out.getFD().sync();
      }
      if (total > 0 && received != total) throw new IOException("cut off after " + received + " of " + total + " bytes");
      if (received == 0) throw new IOException("the answer was empty");
    } finally {
      connection.disconnect();
    }
  }
}
