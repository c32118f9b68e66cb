// The launched activity: SDL2's activity running the game's native library, which first makes
// itself the running activity of the bridge and installs the framework's platform for the host
// classes. The game is told it runs on Android and keeps its data in the app's files folder, the
// only folder the host saves packages to. Android-only (see AndroidPlatform).
package com.velmora.hivewarden.android.device;

import android.os.Bundle;
import com.velmora.hivewarden.android.Host;
import org.buzzpaw.engine.EnginePlayer;
import org.libsdl.app.SDLActivity;

public class GameActivity extends SDLActivity {
  @Override
  protected void onCreate(Bundle savedInstanceState) {
    // Before SDL starts the game's thread, so the game's first host call finds both.
    EnginePlayer.currentActivity = this;
    Host.install(new AndroidPlatform(this));
    super.onCreate(savedInstanceState);
  }

  @Override
  protected void onDestroy() {
    if (EnginePlayer.currentActivity == this) EnginePlayer.currentActivity = null;
    super.onDestroy();
  }

  @Override
  protected String[] getLibraries() {
    // In load order: each after the ones it links to; libmain.so is the game.
    return new String[] {"SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"};
  }

  @Override
  protected String[] getArguments() {
    return new String[] {"--platform", "android", "--data-dir", getFilesDir().getPath()};
  }
}
