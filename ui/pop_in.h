// The panels' entrance: scaled up from nothing with a quick overshoot.
#pragma once

namespace engine {
class Node;
}

namespace ui {

inline constexpr double kPopInSeconds = 0.24;

// Nothing when there is no node (a template may leave the reference empty).
void popIn(engine::Node* node, double seconds = kPopInSeconds);

}  // namespace ui
