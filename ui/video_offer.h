// What the screens share when a button offers something for a rewarded video: asking the ad
// bridge for the video, and telling the player when none is there to watch, since the bridge then
// runs no action and the tap would otherwise seem to do nothing.
#pragma once

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace ui {

inline constexpr const char* kNoVideoToast = "No video right now. Please try again in a moment.";
inline constexpr double kShakeSeconds = 0.3;

// Asks for the video; when none is ready, toasts kNoVideoToast. True when a video is on its way.
bool askForRewardedVideo(engine::Engine& engine, const char* caller);

// A short side-to-side shake that ends where the node rests; a shake or pop still running on the
// node is brought to its end first, so quick taps never walk the node off its place.
void shake(engine::Node* node);

}  // namespace ui
