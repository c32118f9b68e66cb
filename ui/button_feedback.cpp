// Button feedback through the audio node and the vibration helper.
#include "ui/button_feedback.h"

#include "audio/audio_controller.h"
#include "foundation/global.h"

namespace ui {

void buttonFeedback(engine::Engine& engine) {
  if (AudioController* audio = AudioController::find(engine, "ui.buttonFeedback"))
    audio->PlayEffect(kButtonSound, false, AudioController::kStoredVolume);
  Global::vibrator(engine, kButtonVibrationMs);
}

}  // namespace ui
