#pragma once
// The "fight" step: a careful player in a field of monsters. Each turn it looks at what the
// screen shows (its own life, the monsters around, the belt) and acts with the mouse and the
// keys as a player would: strike the weakest monster beside the hero, otherwise walk to the
// nearest one, drink a belt potion when life runs low, and back off to rest when there is none.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/window.h"
#include "platform/window_headless.h"

namespace realm {
struct Game;
}

namespace scenario {

class Fighter {
 public:
  // Plays one turn towards hero level `level`: true once it is reached (the mouse button is
  // then let go). Events go into `input`; a death is counted and the hero revived on the spot
  // when that is offered, else in town.
  bool Turn(realm::Game& game, platform::HeadlessWindow& input, int level);

  // Walks (or runs) towards grid cell (x, y) of the current sub-map around what blocks the
  // way; true once the hero stands there (the button is then let go). A teleport is entered
  // only when it is that cell.
  bool WalkTo(realm::Game& game, platform::HeadlessWindow& input, int x, int y);

  // Lets the mouse button go, if held.
  void LetGo(platform::HeadlessWindow& input);

  // Counted over every fight step of the run.
  int Deaths() const { return deaths_; }
  int PotionsDrunk() const { return potions_; }
  int64_t Turns() const { return turns_; }

 private:
  struct Cell {
    int x = 0, y = 0;
  };
  // Live monsters of the current sub-map, by slot.
  std::vector<int> LiveMonsters(const realm::Game& game) const;
  // The first step of a shortest walk to a cell where `goal` holds, and the step after it
  // (the same cell when the walk is one step); false when no such cell can be reached.
  bool PathTo(const realm::Game& game, const std::function<bool(int, int)>& goal, Cell& first,
              Cell& second) const;
  // Holds the mouse so the hero takes the first step of a path.
  void Follow(const realm::Game& game, platform::HeadlessWindow& input, Cell first, Cell second);
  // A free neighbour of the hero farthest from every live monster.
  Cell StepAway(const realm::Game& game, const std::vector<int>& live) const;
  bool DrinkPotion(realm::Game& game, platform::HeadlessWindow& input);
  // Points the mouse at grid cell (x, y) with the left button held.
  void Hold(const realm::Game& game, platform::HeadlessWindow& input, int x, int y);

  bool holding_ = false;
  int mouse_x_ = -1, mouse_y_ = -1;
  platform::Key key_down_ = platform::Key::None;
  bool dying_ = false;
  bool resting_ = false;
  int home_map_ = -1;  // the map where the hero started fighting, and his cell then
  Cell home_;
  int potion_wait_ = 0;
  int deaths_ = 0;
  int potions_ = 0;
  int64_t turns_ = 0;
};

}  // namespace scenario
