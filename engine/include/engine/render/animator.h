// Picture animation by named states: each state is one picture or a short looping frame sequence
// played at its own rate. The animator drives the Sprite (else the Image) on its node.
// In a template: "states" names them, "frames" gives each state's picture paths separated by
// spaces, "fps" each state's rate (10 when missing), "initialState" what plays from the start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/registry.h"

namespace engine {

class Animator : public Component {
 public:
  ENGINE_COMPONENT(Animator)

  static constexpr float kDefaultFps = 10;

  std::vector<std::string> states;
  std::vector<std::string> frames;
  std::vector<float> fps;
  std::string initialState;

  // Adds (or replaces) a state in code.
  void addState(const std::string& name, std::vector<std::string> pictures, float framesPerSecond = kDefaultFps);
  bool hasState(const std::string& name) const;
  // Starts the state from its first frame; the same state again restarts it. Unknown: a warning
  // and false, the current state goes on.
  bool play(const std::string& name);
  const std::string& currentState() const { return current_; }

  void describe(FieldVisitor& fields) override;
  void start() override;
  void update() override;

 private:
  struct State {
    std::string name;
    std::vector<PictureRef> pictures;  // each keeps the picture once the renderer has found it
    float fps = kDefaultFps;
  };
  static State makeState(std::string name, const std::vector<std::string>& paths, float fps);
  int find(const std::string& name) const;  // index in table_, or -1
  // The declared states are read on first use, after a template has filled the fields.
  void buildFromFields() const;
  void show(size_t frame);
  // The picture of the Sprite (else the Image) the frames go to, looked up again only when the
  // tree changed.
  PictureRef* target();

  mutable std::vector<State> table_;
  mutable bool built_ = false;
  std::string current_;
  int currentIndex_ = -1;  // current_'s place in table_ (which only grows or replaces in place)
  double elapsed_ = 0;
  size_t shownFrame_ = 0;
  // floor(elapsed_ × fps) at the last update that worked it out: while the product stays within
  // [it, it + 1) the frame shown is the one it gave (no floor, no division, most updates).
  double floorSeen_ = 0;
  bool floorKnown_ = false;
  PictureRef* targetPicture_ = nullptr;
  uint64_t targetSeen_ = 0;
  bool targetKnown_ = false;
};

}  // namespace engine
