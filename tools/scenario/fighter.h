#pragma once
// The "fight" step: a careful player in a field of monsters. Each turn it looks at what the
// screen shows (its own life, the monsters around, the belt) and acts with the mouse and the
// keys as a player would: strike the weakest monster beside the hero, otherwise walk to the
// nearest one, drink a belt potion when life runs low, and back off to rest when there is none.
// A Taoist or a wizard with a spell chosen casts it at the nearest monster in reach whenever it
// is ready and his magic lasts, drinks a magic potion when it runs out, and strikes between.
#include <cstdint>
#include <functional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/window.h"
#include "platform/window_headless.h"

namespace realm {
struct Game;
struct MonsterSlot;
}  // namespace realm

namespace scenario {

// How a fight is played.
struct FightStyle {
  // A beginner: always at the nearest monster whatever its strength, a belt potion only when
  // nearly dead, no resting and no picking up.
  bool novice = false;
  // A field that has nothing left to fight is left through its nearest way out and entered
  // again at once, which brings its monsters back.
  bool reenter = false;
};

class Fighter {
 public:
  // Plays one turn towards hero level `level`: true once it is reached (the mouse button is
  // then let go). Events go into `input`; a death is counted and the hero revived on the spot
  // when that is offered, else in town. The careful fighter also walks over what the
  // monsters dropped nearby (picked up when that option is on) and refills the belt from
  // the bag's potions.
  bool Turn(realm::Game& game, platform::HeadlessWindow& input, int level, FightStyle style = {});

  // True once after a death that sent the hero to a town with no way back to his field.
  bool TakeSentToTown() { return std::exchange(sent_to_town_, false); }

  // True while the hero is on his way out of a field and back in.
  bool Travelling() const { return leaving_; }

  // Walks towards the NPC named `name` on this sub-map until it is within a few cells and
  // the hero stands still, then clicks it: true once the click is made. False (and nothing
  // done) when no such NPC stands here: `*missing` is then set.
  bool TalkTo(realm::Game& game, platform::HeadlessWindow& input, std::string_view name, bool* missing);

  // Walks (or runs) towards grid cell (x, y) of the current sub-map around what blocks the
  // way; true once the hero stands there (the button is then let go). A teleport is entered
  // only when it is that cell.
  bool WalkTo(realm::Game& game, platform::HeadlessWindow& input, int x, int y);

  // Lets the mouse button go, if held.
  void LetGo(platform::HeadlessWindow& input);

  // Counted over every fight step of the run.
  int Deaths() const { return deaths_; }
  int PotionsDrunk() const { return potions_; }
  int Casts() const { return casts_; }
  int64_t Turns() const { return turns_; }

 private:
  struct Cell {
    int x = 0, y = 0;
  };
  // Live monsters of the current sub-map, by slot.
  std::vector<int> LiveMonsters(const realm::Game& game) const;
  // The first step of a shortest walk to a cell where `goal` holds, and the step after it
  // (the same cell when the walk is one step); false when no such cell can be reached.
  bool PathTo(const realm::Game& game, const std::function<bool(int, int)>& goal, Cell& first, Cell& second) const;
  // Holds the mouse so the hero takes the first step of a path.
  void Follow(const realm::Game& game, platform::HeadlessWindow& input, Cell first, Cell second);
  // A free neighbour of the hero farthest from every live monster.
  Cell StepAway(const realm::Game& game, const std::vector<int>& live) const;
  bool DrinkPotion(realm::Game& game, platform::HeadlessWindow& input);
  // Lets the right button go, if a cast holds it.
  void EndCast(platform::HeadlessWindow& input);
  // A belt potion that gives magic; false when there is none.
  bool DrinkMagic(realm::Game& game, platform::HeadlessWindow& input);
  // One turn of a cast with the right button at the monster in reach chosen by `worth`: true
  // while a cast is being made (pressed this turn, let go the next).
  bool Cast(realm::Game& game, platform::HeadlessWindow& input, const std::vector<int>& live,
            const std::function<bool(const realm::MonsterSlot&)>& worth);
  // Moves bag potions onto the empty belt slots through the open bag, opening it first (one
  // turn) and closing it after. True while that is going on.
  bool RefillBelt(realm::Game& game, platform::HeadlessWindow& input);
  // Walks to the nearest ground item within reach that the hero can take; false when there
  // is none.
  bool GoToLoot(realm::Game& game, platform::HeadlessWindow& input);
  // One turn of the way out of the field and back in (`leaving_`).
  void Travel(realm::Game& game, platform::HeadlessWindow& input);
  void PressKey(platform::HeadlessWindow& input, platform::Key key);
  // Points the mouse at grid cell (x, y) with the left button held.
  void Hold(const realm::Game& game, platform::HeadlessWindow& input, int x, int y);

  bool holding_ = false;
  int mouse_x_ = -1, mouse_y_ = -1;
  platform::Key key_down_ = platform::Key::None;
  bool dying_ = false;
  bool resting_ = false;
  int home_map_ = -1;  // the map where the hero started fighting, and his cell then
  Cell home_;
  int from_map_ = -1;  // the map he came to it from
  int seen_map_ = -1;  // the map of the last walk or fight turn
  int potion_wait_ = 0;
  int magic_wait_ = 0;
  bool casting_ = false;  // the right button is down for a cast
  int cast_held_ = 0;
  int casts_ = 0;
  bool refilling_ = false;
  int idle_turns_ = 0;  // turns in a row with nothing to fight
  bool leaving_ = false;
  bool arrived_back_ = false;
  bool sent_to_town_ = false;
  int lost_turns_ =
      0;  // turns in a row without a way back to the field  // on the way back in (the other side was reached)
  std::set<std::pair<int, int>> loot_tried_;  // cells walked to whose item stayed there
  int loot_map_ = -1;
  int deaths_ = 0;
  int potions_ = 0;
  int64_t turns_ = 0;
};

}  // namespace scenario
