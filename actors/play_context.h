// What the creatures ask of the level they stand in and of the game round around it. The level
// layer implements both; the actors never reach up into it.
#pragma once

namespace engine {
class Node;
}

// On a level's root; the creatures stand in its content node.
class PlayedLevel {
 public:
  // The level whose content holds the node (the node's grandparent), or nothing.
  static PlayedLevel* ofContent(const engine::Node& insideContent);

  // The player's stroke is down: from now on the stings decide the level.
  virtual bool strokeDone() const = 0;
  virtual int levelId() const = 0;

 protected:
  ~PlayedLevel() = default;
};

// On the game area (scene_names::kGame).
class GameRound {
 public:
  // The attempt has ended; nothing decides it again.
  virtual bool roundOver() const = 0;
  // A dog ran out of health: the attempt at level `levelId` ends as a loss.
  virtual void dogLost(int levelId) = 0;

 protected:
  ~GameRound() = default;
};
