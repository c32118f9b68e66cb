// The host classes' seam on the Android framework: the system toast on the main looper, the
// vibrator, the app's files folder, and the system installer reached through our FileProvider.
// Android-only: this folder is left out of the desktop build, which has no android.jar to compile
// it against (docs/android.md).
package com.velmora.hivewarden.android.device;

import android.content.ActivityNotFoundException;
import android.content.Context;
import android.content.Intent;
import android.net.Uri;
import android.os.Build;
import android.os.Handler;
import android.os.Looper;
import android.os.VibrationEffect;
import android.os.Vibrator;
import android.provider.Settings;
import android.util.Log;
import android.widget.Toast;
import androidx.core.content.FileProvider;
import com.velmora.hivewarden.android.HostPlatform;
import java.io.File;

public final class AndroidPlatform implements HostPlatform {
  // The provider of AndroidManifest.xml; it shares only the files folder (res/xml/package_paths.xml),
  // and only the one package whose address the installer is handed.
  static final String PACKAGE_AUTHORITY = "com.velmora.hivewarden.android.packages";
  static final String PACKAGE_TYPE = "application/vnd.android.package-archive";
  private static final String TAG = "Buzzpaw";

  // The application's context: it outlives any one activity, so a download that ends after the
  // activity was rebuilt still reaches the installer.
  private final Context context;
  private final Handler mainThread = new Handler(Looper.getMainLooper());

  public AndroidPlatform(Context context) {
    this.context = context.getApplicationContext();
  }

  @Override
  public void showToast(final String text) {
    // Called on the game's thread; a toast must be made on the main looper.
    mainThread.post(new Runnable() {
      @Override
      public void run() {
        Toast.makeText(context, text, Toast.LENGTH_SHORT).show();
      }
    });
  }

  @Override
  @SuppressWarnings("deprecation")
  public void vibrate(long milliseconds) {
    Vibrator vibrator = (Vibrator) context.getSystemService(Context.VIBRATOR_SERVICE);
    if (vibrator == null || !vibrator.hasVibrator()) return;
    if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.O) {
      vibrator.vibrate(VibrationEffect.createOneShot(milliseconds, VibrationEffect.DEFAULT_AMPLITUDE));
    } else {
      vibrator.vibrate(milliseconds);
    }
  }

  @Override
  public File dataFolder() {
    return context.getFilesDir();
  }

  @Override
  public void installPackage(final File apk) {
    mainThread.post(new Runnable() {
      @Override
      public void run() {
        offerToInstaller(apk);
      }
    });
  }

  private void offerToInstaller(File apk) {
    if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.O && !context.getPackageManager().canRequestPackageInstalls()) {
      // The player has not let this app install packages yet: show the switch for it. The package
      // stays in place; the upgrade button offers it again after the next download.
      log("installPackage: installing from this app is not allowed yet; opening its setting");
      Intent allow = new Intent(Settings.ACTION_MANAGE_UNKNOWN_APP_SOURCES,
                                Uri.parse("package:" + context.getPackageName()));
      allow.addFlags(Intent.FLAG_ACTIVITY_NEW_TASK);
      start(allow);
      return;
    }
    Uri address;
    try {
      address = FileProvider.getUriForFile(context, PACKAGE_AUTHORITY, apk);
    } catch (IllegalArgumentException e) {
      log("installPackage: " + apk + " is outside the shared folder: " + e.getMessage());
      return;
    }
    Intent install = new Intent(Intent.ACTION_VIEW);
    install.setDataAndType(address, PACKAGE_TYPE);
    install.addFlags(Intent.FLAG_GRANT_READ_URI_PERMISSION | Intent.FLAG_ACTIVITY_NEW_TASK);
    start(install);
  }

  private void start(Intent intent) {
    try {
      context.startActivity(intent);
    } catch (ActivityNotFoundException | SecurityException e) {
      log("installPackage: the system would not open " + intent.getAction() + ": " + e.getMessage());
    }
  }

  @Override
  public boolean startWeChatLogin() {
    // This build carries no WeChat SDK; the entry class tells the game the login is unavailable.
    return false;
  }

  @Override
  public void log(String line) {
    Log.i(TAG, line);
  }
}
