// What the Android bridge needs of the new-version popup, which lives in the interface layer
// above it: the slider that shows the package download (its child "Text" carries the percent).
#pragma once

namespace engine {
class Node;
}

class UpgradeProgress {
 public:
  virtual ~UpgradeProgress() = default;
  virtual engine::Node* progressSlider() = 0;
};
