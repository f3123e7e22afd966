#include "fighter.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>

#include "items/ground_items.h"
#include "core/game.h"
#include "items/gold.h"
#include "items/inventory.h"
#include "items/inventory_space.h"
#include "core/player_character.h"
#include "flow/main_window.h"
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
// A beginner drinks only this late.
constexpr int kNoviceDrinkBelow = 30;
// Drops farther than this are left lying; an NPC this close is clicked.
constexpr int kLootReach = 6;
constexpr int kLootAbove = 70;  // life share, in percent, to go for drops
constexpr int kTalkReach = 4;
// A field counts as run dry after this many turns with nothing to seek and no monster this
// close.
constexpr int kQuietTurns = 100;
constexpr int kQuietDistance = 8;
// A spell is cast at monsters this close, and at one nearer than this whatever its strength.
constexpr int kCastReach = 6;
constexpr int kEngaged = 2;  // this close, a monster is fought whatever its strength
// Turns the right button may stay down waiting for the hero to stand and cast.
constexpr int kCastHold = 20;
// Between two casts the game waits this long.
constexpr uint32_t kCastDelayMs = 1500;

// Magic a spell aimed at a monster takes; 0 for a skill that is not one.
int SpellCost(int skill) {
  switch (skill) {
    case 11: return 2;   // 雷电术
    case 12: return 4;   // 怒石
    case 13: return 5;   // 疾风阵
    case 14: return 12;  // 疾风奔驰
    default: return 0;
  }
}

int Distance(int ax, int ay, int bx, int by) { return std::max(std::abs(ax - bx), std::abs(ay - by)); }

// Twice the mean harm of the chosen spell before the monster's defence, as its rules reckon
// it from the hero's magic and the skill's level.
int SpellStrength(const realm::PlayerCharacter& hero) {
  const int skill = hero.NowMc;
  if (skill < 1 || skill > 15) return 0;
  const std::string& slot = hero.M[static_cast<size_t>(skill)];
  const int level = slot.empty() ? 0 : slot.back() - '0';
  if (skill == 12) return (hero.McMax - hero.Mc + 1) / 2 + 4 * level - 4 + hero.Mc;
  return 6 * level - 6 + hero.Mc + hero.McMax;
}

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
  if (!leaving_) seen_map_ = w.MainMap * 100 + w.SubMap;
  if (realm::HeroGridX(w) == x && realm::HeroGridY(w) == y) {
    LetGo(input);
    return true;
  }
  Cell first, second;
  if (!PathTo(
          game, [&](int cx, int cy) { return cx == x && cy == y; }, first, second)) {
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
  for (int slot = realm::kBeltFirst; slot <= realm::kBeltLast; ++slot) {
    const realm::ItemRecord& item = game.hero.Items[static_cast<size_t>(slot)];
    if (item.IsEmpty() || item.Hp <= 0) continue;
    PressKey(input, static_cast<platform::Key>(static_cast<int>(platform::Key::D1) + slot - realm::kBeltFirst));
    potion_wait_ = kPotionWait;
    ++potions_;
    return true;
  }
  return false;
}

bool Fighter::DrinkMagic(realm::Game& game, platform::HeadlessWindow& input) {
  for (int slot = realm::kBeltFirst; slot <= realm::kBeltLast; ++slot) {
    const realm::ItemRecord& item = game.hero.Items[static_cast<size_t>(slot)];
    if (item.IsEmpty() || item.Mp <= 0 || item.Hp > 0) continue;
    PressKey(input, static_cast<platform::Key>(static_cast<int>(platform::Key::D1) + slot - realm::kBeltFirst));
    magic_wait_ = kPotionWait;
    return true;
  }
  return false;
}

bool Fighter::Cast(realm::Game& game, platform::HeadlessWindow& input, const std::vector<int>& live,
                   const std::function<bool(const realm::MonsterSlot&)>& worth) {
  const realm::WorldState& w = game.world;
  if (casting_) {
    // Let go once the cast has begun (or the hero could not begin it).
    if (w.Action != realm::ActionState::Cast && ++cast_held_ < kCastHold) return true;
    EndCast(input);
    return w.Action == realm::ActionState::Cast;
  }
  const realm::PlayerCharacter& hero = game.hero;
  const int cost = SpellCost(hero.NowMc);
  // A step under way ends before the cast begins (the button is held meanwhile).
  if (cost == 0 || hero.McMax <= 0 || w.Action == realm::ActionState::Cast || w.Action == realm::ActionState::Attack)
    return false;
  if (game.clock().TickCount() - game.hero_input.LastCastTime <= kCastDelayMs) return false;
  if (hero.Mp < cost) {
    if (game.combat.MpPool == 0 && magic_wait_ == 0 && DrinkMagic(game, input)) return true;
    return false;
  }
  const int hx = realm::HeroGridX(w), hy = realm::HeroGridY(w);
  // Beside the hero, a spell that hurts less than a blow is not worth the wait.
  const bool melee_first = SpellStrength(hero) <= hero.Dc + hero.DcMax;
  int target = 0, best = kCastReach + 1;
  for (int k : live) {
    const realm::MonsterSlot& m = game.map.Slots[static_cast<size_t>(k)];
    const int d = Distance(hx, hy, m.X, m.Y);
    if (d == 1 && melee_first) continue;
    // Only what the game screen shows can be aimed at.
    const int col = m.X - w.ViewX, row = m.Y - w.ViewY;
    if (col < 1 || col > 15 || row < 1 || row > 14 || d >= best) continue;
    if (d > kEngaged && !worth(m)) continue;
    target = k;
    best = d;
  }
  if (target == 0) return false;
  const realm::MonsterSlot& m = game.map.Slots[static_cast<size_t>(target)];
  LetGo(input);
  const int px = kScreenLeft + (m.X - w.ViewX - 1) * kCellWidth + kCellWidth / 2;
  const int py = kScreenTop + (m.Y - w.ViewY - 1) * kCellHeight + kCellHeight / 2;
  input.PushMouseMove(px, py);
  input.PushMouseDown(px, py, platform::MouseButton::Right);
  mouse_x_ = px;
  mouse_y_ = py;
  casting_ = true;
  cast_held_ = 0;
  ++casts_;
  return true;
}

void Fighter::EndCast(platform::HeadlessWindow& input) {
  if (casting_) input.PushMouseUp(mouse_x_, mouse_y_, platform::MouseButton::Right);
  casting_ = false;
}

void Fighter::PressKey(platform::HeadlessWindow& input, platform::Key key) {
  key_down_ = key;
  input.PushKey(key, true);
}

bool Fighter::RefillBelt(realm::Game& game, platform::HeadlessWindow& input) {
  const auto& items = game.hero.Items;
  auto healing = [&](int slot) {
    const realm::ItemRecord& item = items[static_cast<size_t>(slot)];
    return !item.IsEmpty() && item.Hp > 0 && item.Type <= 2;
  };
  int belt = 0, bag = 0, free = 0;
  for (int slot = realm::kBeltFirst; slot <= realm::kBeltLast; ++slot) {
    if (healing(slot)) ++belt;
    if (items[static_cast<size_t>(slot)].IsEmpty()) ++free;
  }
  for (int slot = realm::kBagFirst; slot <= realm::kBagLast; ++slot)
    if (healing(slot)) ++bag;
  // A belt full of other things (magic potions) has no room for them.
  if (!refilling_ && (belt > 0 || bag == 0 || free == 0)) return false;
  platform::Control* side = game.ui().Find("Psys2");
  const bool open = side && side->ShownOnScreen();
  if (!refilling_) {
    LetGo(input);
    refilling_ = true;
    if (!open) PressKey(input, platform::Key::I);
    return true;
  }
  if (open) {
    // Each potion from the bag onto an empty belt slot: picked, then put down.
    int from = realm::kBagFirst;
    for (int slot = realm::kBeltFirst; slot <= realm::kBeltLast; ++slot) {
      if (!items[static_cast<size_t>(slot)].IsEmpty()) continue;
      while (from <= realm::kBagLast && !healing(from)) ++from;
      if (from > realm::kBagLast) break;
      game.ui().Click("Iitem(" + std::to_string(from) + ")");
      game.ui().Click("Iitem(" + std::to_string(slot) + ")");
      ++from;
    }
    PressKey(input, platform::Key::I);
  }
  refilling_ = false;
  return true;
}

bool Fighter::GoToLoot(realm::Game& game, platform::HeadlessWindow& input) {
  const realm::WorldState& w = game.world;
  if (!game.options.AutoPickUp) return false;
  const int map = w.MainMap * 100 + w.SubMap;
  if (loot_map_ != map) {
    loot_map_ = map;
    loot_tried_.clear();
  }
  const int hx = realm::HeroGridX(w), hy = realm::HeroGridY(w);
  // Standing on an item that was not taken (too heavy, a full bag): not tried again.
  if (realm::GroundItemAt(game, hx, hy) != nullptr) loot_tried_.insert({hx, hy});
  const bool room = realm::FreeBagSlots(game) > 0;
  auto wanted = [&](int x, int y) {
    if (Distance(hx, hy, x, y) > kLootReach || loot_tried_.count({x, y}) > 0) return false;
    const realm::ItemRecord* item = realm::GroundItemAt(game, x, y);
    if (item == nullptr) return false;
    if (realm::IsGoldName(item->Name)) return true;
    return room && realm::FreeCapacity(game) >= item->Weight;
  };
  Cell first, second;
  if (!PathTo(game, wanted, first, second)) return false;
  Follow(game, input, first, second);
  return true;
}

void Fighter::Travel(realm::Game& game, platform::HeadlessWindow& input) {
  const realm::WorldState& w = game.world;
  const int map = w.MainMap * 100 + w.SubMap;
  if (map == home_map_ && arrived_back_) {
    // Back in the field, its monsters restored.
    leaving_ = false;
    arrived_back_ = false;
    idle_turns_ = 0;
    lost_turns_ = 0;
    LetGo(input);
    return;
  }
  // Out by the nearest way towards the map he came from (a field's ways out near its fighting
  // grounds lead there too); over there, the nearest way back.
  const bool out = map == home_map_;
  auto leads_to = [&](int x, int y, int to) {
    const std::string code = game.map.LayerText(w.SubMap, x, y, 4);
    return code.size() >= 4 && std::atoi(code.substr(0, 4).c_str()) == to;
  };
  auto exit_cell = [&](int x, int y) {
    if (game.map.LayerText(w.SubMap, x, y, 4).empty()) return false;
    if (out) return lost_turns_ > kQuietTurns || leads_to(x, y, from_map_);
    return leads_to(x, y, home_map_);
  };
  if (!out) arrived_back_ = true;
  Cell first, second;
  if (!PathTo(game, exit_cell, first, second)) {
    LetGo(input);
    // No way back from here for a while (sent to a town far from the field): the hunt is
    // over. No way out by the entrance: any other will do.
    if (++lost_turns_ > kQuietTurns && !out) {
      leaving_ = false;
      sent_to_town_ = true;
    }
    return;
  }
  lost_turns_ = 0;
  Follow(game, input, first, second);
}

bool Fighter::TalkTo(realm::Game& game, platform::HeadlessWindow& input, std::string_view name, bool* missing) {
  const realm::WorldState& w = game.world;
  const int width = game.map.SubMapWidth[static_cast<size_t>(w.SubMap)];
  const int height = game.map.SubMapHeight[static_cast<size_t>(w.SubMap)];
  const std::string mark = "N" + std::string(name);
  int nx = 0, ny = 0;
  for (int y = 1; y <= height && nx == 0; ++y)
    for (int x = 1; x <= width; ++x) {
      const std::string entry = game.map.LayerText(w.SubMap, x, y, 3);
      if (entry.size() == mark.size() + 4 && entry.compare(0, mark.size(), mark) == 0) {
        nx = x;
        ny = y;
        break;
      }
    }
  if (nx == 0) {
    *missing = true;
    return false;
  }
  if (key_down_ != platform::Key::None) {
    input.PushKey(key_down_, false);
    key_down_ = platform::Key::None;
    return false;
  }
  // The open bag would cover the NPC: closed first.
  if (platform::Control* side = game.ui().Find("Psys2"); side && side->ShownOnScreen()) {
    LetGo(input);
    PressKey(input, platform::Key::I);
    return false;
  }
  const int hx = realm::HeroGridX(w), hy = realm::HeroGridY(w);
  if (Distance(hx, hy, nx, ny) > kTalkReach) {
    Cell first, second;
    if (PathTo(
            game, [&](int x, int y) { return Distance(x, y, nx, ny) <= kTalkReach; }, first, second))
      Follow(game, input, first, second);
    else
      LetGo(input);
    return false;
  }
  if (holding_ || w.Action != realm::ActionState::Stand) {
    LetGo(input);
    return false;
  }
  const int px = kScreenLeft + (nx - w.ViewX - 1) * kCellWidth + kCellWidth / 2;
  const int py = kScreenTop + (ny - w.ViewY - 1) * kCellHeight + kCellHeight / 2;
  input.PushMouseMove(px, py);
  input.PushMouseDown(px, py, platform::MouseButton::Left);
  input.PushMouseUp(px, py, platform::MouseButton::Left);
  mouse_x_ = px;
  mouse_y_ = py;
  return true;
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

bool Fighter::Turn(realm::Game& game, platform::HeadlessWindow& input, int level, FightStyle style) {
  ++turns_;
  if (key_down_ != platform::Key::None) {
    input.PushKey(key_down_, false);
    key_down_ = platform::Key::None;
  }
  if (potion_wait_ > 0) --potion_wait_;
  if (magic_wait_ > 0) --magic_wait_;
  const realm::WorldState& w = game.world;
  const realm::PlayerCharacter& hero = game.hero;

  const bool dead = hero.HP <= 0 || w.Action == realm::ActionState::Die || w.Action == realm::ActionState::Gone;
  if (dead) {
    if (!dying_) ++deaths_;
    dying_ = true;
    refilling_ = false;
    EndCast(input);
    LetGo(input);
    // Once the dying animation has ended, the death panel offers the ways back.
    if (w.Action == realm::ActionState::Gone && !game.ui().Click("Label11") && game.ui().Click("Label17") &&
        style.reenter) {
      // From town straight back to the field, when a way leads there.
      leaving_ = true;
      arrived_back_ = false;
    }
    return false;
  }
  dying_ = false;
  if (hero.Level >= level && !leaving_) {
    EndCast(input);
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
  const int drink_below = style.novice ? kNoviceDrinkBelow : kDrinkBelow;
  if (life < drink_below && game.combat.HpPool == 0 && potion_wait_ == 0 && DrinkPotion(game, input)) return false;
  const bool potion_coming = game.combat.HpPool > 0 || potion_wait_ > 0;
  if (style.novice) {
    resting_ = false;
  } else {
    bool potion_left = false;
    for (int slot = realm::kBeltFirst; slot <= realm::kBeltLast; ++slot)
      potion_left = potion_left || game.hero.Items[static_cast<size_t>(slot)].Hp > 0;
    if (resting_ && life >= kRestedAbove) resting_ = false;
    if (!resting_ && life < kBackOffBelow && !potion_coming && !potion_left) resting_ = true;
  }

  const std::vector<int> live = LiveMonsters(game);
  const int hx = realm::HeroGridX(w), hy = realm::HeroGridY(w);
  if (!leaving_ && home_map_ != w.MainMap * 100 + w.SubMap) {
    home_map_ = w.MainMap * 100 + w.SubMap;
    from_map_ = seen_map_;
    home_ = {hx, hy};
  }
  seen_map_ = home_map_;
  int beside = 0, nearest = 1000;
  for (int k : live) {
    const realm::MonsterSlot& m = game.map.Slots[static_cast<size_t>(k)];
    const int d = Distance(hx, hy, m.X, m.Y);
    nearest = std::min(nearest, d);
    if (d == 1 && (beside == 0 || m.Hp < game.map.Slots[static_cast<size_t>(beside)].Hp)) beside = k;
  }
  if (!style.novice && beside == 0 && RefillBelt(game, input)) return false;

  // Only fights it can win are sought: a monster whose full life is above two thirds of the
  // hero's life now is left alone until it comes. A beginner goes at whatever is nearest; a
  // caster whose spell hurts twice what a blow does, and so much of it before it arrives,
  // takes on one with up to his own life.
  const bool caster = SpellCost(hero.NowMc) > 0 && hero.McMax > 0 && SpellStrength(hero) >= 2 * (hero.Dc + hero.DcMax);
  auto winnable = [&](const realm::MonsterSlot& m) {
    const realm::MonsterKind* kind = game.tables.Kind(m.Kind);
    return kind != nullptr && (style.novice || 3 * kind->Hp <= (caster ? 3 : 2) * hero.HP);
  };
  // A spell whenever one is ready; while resting only at what has come close, so that
  // nothing is woken.
  auto worth_a_spell = [&](const realm::MonsterSlot& m) { return !resting_ && winnable(m); };
  if (!style.novice && !leaving_ && Cast(game, input, live, worth_a_spell)) return false;

  // Resting, a monster that has caught up is fought (running on only feeds it blows).
  if (resting_ && beside == 0 && !leaving_) {
    if (nearest > kTooClose) {
      LetGo(input);  // regenerating
      return false;
    }
    // Back to where the fight began, the quiet edge of the field; from there, away.
    Cell first, second;
    if ((hx != home_.x || hy != home_.y) &&
        PathTo(
            game, [&](int x, int y) { return x == home_.x && y == home_.y; }, first, second)) {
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
  if (leaving_) {
    Travel(game, input);
    return false;
  }
  if (!style.novice && life >= kLootAbove && GoToLoot(game, input)) return false;
  auto beside_monster = [&](int x, int y) {
    for (int k : live) {
      const realm::MonsterSlot& m = game.map.Slots[static_cast<size_t>(k)];
      if (Distance(x, y, m.X, m.Y) == 1 && winnable(m)) return true;
    }
    return false;
  };
  Cell first, second;
  if (!PathTo(game, beside_monster, first, second)) {
    LetGo(input);
    // Nothing left to seek and nothing coming: out of the field and back in.
    if (style.reenter && nearest > kQuietDistance && ++idle_turns_ > kQuietTurns) leaving_ = true;
    return false;
  }
  idle_turns_ = 0;
  Follow(game, input, first, second);
  return false;
}

}  // namespace scenario
