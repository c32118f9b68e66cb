// Button feedback through the audio node and the vibration helper.
#include "ui/button_feedback.h"

#include "audio/audio_controller.h"
#include "foundation/global.h"

namespace ui {

void buttonFeedback() {
  if (AudioController* audio = AudioController::find("ui.buttonFeedback"))
    audio->PlayEffect(kButtonSound, false, AudioController::kStoredVolume);
  Global::vibrator(kButtonVibrationMs);
}

}  // namespace ui
