// What nearly every button does besides its own work: the click sound, then a short vibration.
#pragma once

namespace engine {
class Engine;
}

namespace ui {

inline constexpr const char* kButtonSound = "btn1";
inline constexpr int kButtonVibrationMs = 100;

void buttonFeedback(engine::Engine& engine);

}  // namespace ui
