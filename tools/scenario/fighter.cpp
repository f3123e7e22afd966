#include "fighter.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>

#include "core/game.h"
#include "core/main_window.h"
#include "platform/ui.h"
#include "render/screen_cells.h"

namespace scenario {

namespace {

// The hero stands on screen cell (7, 7), which is grid cell (ViewX + 8, ViewY + 8); the game
// screen lies at the main window's place and is cut into the game's cells.
using realm::kCellHeight;
using realm::kCellWidth;
constexpr int kScreenLeft = realm::kForm1Left, kScreenTop = realm::kForm1Top;

// Life shares, in percent: drink below the first, back off (with no potion left) below the
// second, go back to fighting once rested above the third.
constexpr int kDrinkBelow = 45;
constexpr int kBackOffBelow = 50;
constexpr int kRestedAbove = 90;
// A monster this close to a resting hero makes him move away.
constexpr int kTooClose = 3;
// Turns to wait after a potion, so the next one is not drunk while the first still heals.
constexpr int kPotionWait = 40;
constexpr int kFirstBeltSlot = 11, kLastBeltSlot = 16;

int Distance(int ax, int ay, int bx, int by) { return std::max(std::abs(ax - bx), std::abs(ay - by)); }

}  // namespace

std::vector<int> Fighter::LiveMonsters(const realm::Game& game) const {
  std::vector<int> live;
  for (int k = 1; k <= game.map.SlotCount && k <= realm::kMaxMonsterSlots; ++k) {
    const realm::MonsterSlot& m = game.map.Slots[static_cast<size_t>(k)];
    if (m.Kind <= 0 || m.Hp <= 0 || m.State == realm::ActionState::Die) continue;
    if (game.map.Occupancy(m.X, m.Y).Slot() != k) continue;
    live.push_back(k);
  }
  return live;
}

bool Fighter::PathTo(const realm::Game& game, const std::function<bool(int, int)>& goal, Cell& first,
                     Cell& second) const {
  const realm::WorldState& w = game.world;
  const int width = game.map.SubMapWidth[static_cast<size_t>(w.SubMap)];
  const int height = game.map.SubMapHeight[static_cast<size_t>(w.SubMap)];
  if (width <= 0 || height <= 0) return false;
  const int hx = realm::HeroGridX(w), hy = realm::HeroGridY(w);
  if (hx < 1 || hy < 1 || hx > width || hy > height) return false;
  const size_t row = static_cast<size_t>(width) + 1;
  auto index = [&](int x, int y) { return static_cast<size_t>(y) * row + static_cast<size_t>(x); };
  // A walkable cell: free, and no teleport that would take the hero elsewhere on the way.
  auto walkable = [&](int x, int y) {
    return x >= 1 && y >= 1 && x <= width && y <= height && game.map.Occupancy(x, y).IsFree() &&
           game.map.LayerText(w.SubMap, x, y, 4).empty();
  };
  std::vector<int> from(index(width, height) + 1, -1);
  std::deque<Cell> queue{{hx, hy}};
  from[index(hx, hy)] = static_cast<int>(index(hx, hy));
  while (!queue.empty()) {
    const Cell c = queue.front();
    queue.pop_front();
    if ((c.x != hx || c.y != hy) && goal(c.x, c.y)) {
      // Walk the path back to the hero, keeping the two steps after him.
      Cell path[2] = {c, c};
      size_t at = index(c.x, c.y);
      while (static_cast<size_t>(from[at]) != index(hx, hy)) {
        path[1] = path[0];
        at = static_cast<size_t>(from[at]);
        path[0] = {static_cast<int>(at % row), static_cast<int>(at / row)};
      }
      first = path[0];
      second = path[1];
      return true;
    }
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int x = c.x + dx, y = c.y + dy;
        if ((dx == 0 && dy == 0) || x < 1 || y < 1 || x > width || y > height || from[index(x, y)] >= 0) continue;
        // The goal itself may be a teleport; the way there may not.
        if (!walkable(x, y) && !(goal(x, y) && game.map.Occupancy(x, y).IsFree())) continue;
        from[index(x, y)] = static_cast<int>(index(c.x, c.y));
        queue.push_back({x, y});
      }
  }
  return false;
}

void Fighter::Follow(const realm::Game& game, platform::HeadlessWindow& input, Cell first, Cell second) {
  // Two steps the same way are run (the mouse two cells out), a single one is walked.
  const int hx = realm::HeroGridX(game.world), hy = realm::HeroGridY(game.world);
  const int dx = first.x - hx, dy = first.y - hy;
  if (second.x - first.x == dx && second.y - first.y == dy)
    Hold(game, input, hx + 2 * dx, hy + 2 * dy);
  else
    Hold(game, input, first.x, first.y);
}

bool Fighter::WalkTo(realm::Game& game, platform::HeadlessWindow& input, int x, int y) {
  const realm::WorldState& w = game.world;
  if (realm::HeroGridX(w) == x && realm::HeroGridY(w) == y) {
    LetGo(input);
    return true;
  }
  Cell first, second;
  if (!PathTo(game, [&](int cx, int cy) { return cx == x && cy == y; }, first, second)) {
    LetGo(input);  // blocked for now (a monster in the way moves on)
    return false;
  }
  Follow(game, input, first, second);
  return false;
}

Fighter::Cell Fighter::StepAway(const realm::Game& game, const std::vector<int>& live) const {
  const realm::WorldState& w = game.world;
  const int hx = realm::HeroGridX(w), hy = realm::HeroGridY(w);
  auto nearest = [&](int x, int y) {
    int best = 1000;
    for (int k : live) {
      const realm::MonsterSlot& m = game.map.Slots[static_cast<size_t>(k)];
      best = std::min(best, Distance(x, y, m.X, m.Y));
    }
    return best;
  };
  Cell best{hx, hy};
  int best_distance = nearest(hx, hy);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int x = hx + dx, y = hy + dy;
      if (!game.map.Occupancy(x, y).IsFree() || !game.map.LayerText(w.SubMap, x, y, 4).empty()) continue;
      if (const int d = nearest(x, y); d > best_distance) {
        best = {x, y};
        best_distance = d;
      }
    }
  return best;
}

bool Fighter::DrinkPotion(realm::Game& game, platform::HeadlessWindow& input) {
  for (int slot = kFirstBeltSlot; slot <= kLastBeltSlot; ++slot) {
    const realm::ItemRecord& item = game.hero.Items[static_cast<size_t>(slot)];
    if (item.IsEmpty() || item.Hp <= 0) continue;
    key_down_ = static_cast<platform::Key>(static_cast<int>(platform::Key::D1) + slot - kFirstBeltSlot);
    input.PushKey(key_down_, true);
    potion_wait_ = kPotionWait;
    ++potions_;
    return true;
  }
  return false;
}

void Fighter::Hold(const realm::Game& game, platform::HeadlessWindow& input, int x, int y) {
  const realm::WorldState& w = game.world;
  const int px = kScreenLeft + (x - w.ViewX - 1) * kCellWidth + kCellWidth / 2;
  const int py = kScreenTop + (y - w.ViewY - 1) * kCellHeight + kCellHeight / 2;
  if (!holding_) {
    input.PushMouseMove(px, py);
    input.PushMouseDown(px, py, platform::MouseButton::Left);
    holding_ = true;
  } else if (px != mouse_x_ || py != mouse_y_) {
    input.PushMouseMove(px, py);
  }
  mouse_x_ = px;
  mouse_y_ = py;
}

void Fighter::LetGo(platform::HeadlessWindow& input) {
  if (holding_) input.PushMouseUp(mouse_x_, mouse_y_, platform::MouseButton::Left);
  holding_ = false;
}

bool Fighter::Turn(realm::Game& game, platform::HeadlessWindow& input, int level) {
  ++turns_;
  if (key_down_ != platform::Key::None) {
    input.PushKey(key_down_, false);
    key_down_ = platform::Key::None;
  }
  if (potion_wait_ > 0) --potion_wait_;
  const realm::WorldState& w = game.world;
  const realm::PlayerCharacter& hero = game.hero;

  const bool dead = hero.HP <= 0 || w.Action == realm::ActionState::Die || w.Action == realm::ActionState::Gone;
  if (dead) {
    if (!dying_) ++deaths_;
    dying_ = true;
    LetGo(input);
    // Once the dying animation has ended, the death panel offers the ways back.
    if (w.Action == realm::ActionState::Gone && !game.ui().Click("Label11")) game.ui().Click("Label17");
    return false;
  }
  dying_ = false;
  if (hero.Level >= level) {
    LetGo(input);
    return true;
  }
  // A dialog opened by a stray click is closed again.
  if (platform::Control* dialog = game.ui().Find("Pspt"); dialog && dialog->ShownOnScreen()) {
    LetGo(input);
    game.ui().Click("Lquit");
    return false;
  }

  const int life = hero.HpMax > 0 ? hero.HP * 100 / hero.HpMax : 100;
  if (life < kDrinkBelow && game.combat.HpPool == 0 && potion_wait_ == 0 && DrinkPotion(game, input)) return false;
  const bool potion_coming = game.combat.HpPool > 0 || potion_wait_ > 0;
  if (resting_ && life >= kRestedAbove) resting_ = false;
  if (!resting_ && life < kBackOffBelow && !potion_coming) resting_ = true;

  const std::vector<int> live = LiveMonsters(game);
  const int hx = realm::HeroGridX(w), hy = realm::HeroGridY(w);
  if (home_map_ != w.MainMap * 100 + w.SubMap) {
    home_map_ = w.MainMap * 100 + w.SubMap;
    home_ = {hx, hy};
  }
  int beside = 0, nearest = 1000;
  for (int k : live) {
    const realm::MonsterSlot& m = game.map.Slots[static_cast<size_t>(k)];
    const int d = Distance(hx, hy, m.X, m.Y);
    nearest = std::min(nearest, d);
    if (d == 1 && (beside == 0 || m.Hp < game.map.Slots[static_cast<size_t>(beside)].Hp)) beside = k;
  }

  // Resting, a monster that has caught up is fought (running on only feeds it blows).
  if (resting_ && beside == 0) {
    if (nearest > kTooClose) {
      LetGo(input);  // regenerating
      return false;
    }
    // Back to where the fight began, the quiet edge of the field; from there, away.
    Cell first, second;
    if ((hx != home_.x || hy != home_.y) &&
        PathTo(game, [&](int x, int y) { return x == home_.x && y == home_.y; }, first, second)) {
      Follow(game, input, first, second);
      return false;
    }
    const Cell away = StepAway(game, live);
    if (away.x != hx || away.y != hy) {
      Hold(game, input, away.x, away.y);
      return false;
    }
    // Cornered: better to meet them than to wait.
  }
  if (beside > 0) {
    const realm::MonsterSlot& m = game.map.Slots[static_cast<size_t>(beside)];
    Hold(game, input, m.X, m.Y);
    return false;
  }
  // Only fights it can win are sought: a monster whose full life is above two thirds of the
  // hero's life now is left alone until it comes.
  auto beside_monster = [&](int x, int y) {
    for (int k : live) {
      const realm::MonsterSlot& m = game.map.Slots[static_cast<size_t>(k)];
      const realm::MonsterKind* kind = game.tables.Kind(m.Kind);
      if (kind != nullptr && 3 * kind->Hp <= 2 * hero.HP && Distance(x, y, m.X, m.Y) == 1) return true;
    }
    return false;
  };
  Cell first, second;
  if (!PathTo(game, beside_monster, first, second)) {
    LetGo(input);
    return false;
  }
  Follow(game, input, first, second);
  return false;
}

}  // namespace scenario
