#pragma once
// A bare game for the fight rules: manual clock, scripted draws, no window or sound, and a
// small open sub-map with the hero in its middle.
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/game.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace combattest {

// The hero's cell in every fixture: view origin (42, 42).
inline constexpr int kHeroX = 50;
inline constexpr int kHeroY = 50;

// Sub-map 1 of 100 x 100 cells as the current one, the hero on (kHeroX, kHeroY).
inline void OpenSubMapAroundHero(realm::Game& game) {
  game.world.SubMap = 1;
  game.map.SubMapCount = 1;
  game.map.SubMapWidth[1] = 100;
  game.map.SubMapHeight[1] = 100;
  game.world.ViewX = kHeroX - 8;
  game.world.ViewY = kHeroY - 8;
}

struct BareGame {
  std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>(100000);
  std::shared_ptr<platform::ScriptedRandom> random = std::make_shared<platform::ScriptedRandom>();
  realm::Game game{realm::Services{clock, random, nullptr, nullptr, nullptr, nullptr, nullptr, {}}};

  BareGame() {
    OpenSubMapAroundHero(game);
    game.hero.HP = game.hero.HpMax = 100;
    game.hero.Mp = game.hero.MpMax = 50;
  }

  // Queues draws to be handed out in order (after them: 0.0).
  void Draws(std::initializer_list<double> rs) {
    for (double r : rs) random->Push(r);
  }
  size_t DrawsLeft() const { return random->Remaining(); }
  int DrawsMade() const { return random->DrawCount(); }

  // Adds a monster kind and returns its number.
  int AddKind(const realm::MonsterKind& kind) {
    game.tables.MonsterKinds.push_back(kind);
    return static_cast<int>(game.tables.MonsterKinds.size());
  }
  realm::MonsterKind& Kind(int k) { return game.tables.MonsterKinds[static_cast<size_t>(k - 1)]; }

  // Puts a monster of kind `kind` in slot `slot` on (x, y) with full Hp, standing, facing `dir`.
  realm::MonsterSlot& AddMonster(int slot, int kind, int x, int y, int dir = 0) {
    realm::MonsterSlot& m = game.map.Slots[slot];
    m = realm::MonsterSlot{};
    m.X = x;
    m.Y = y;
    m.Kind = kind;
    m.Hp = Kind(kind).Hp;
    m.Dir = dir;
    game.map.SetOccupancy(x, y, realm::OccupancyCode::Monster(slot));
    if (slot > game.map.SlotCount) game.map.SlotCount = slot;
    return m;
  }
  realm::MonsterSlot& Slot(int slot) { return game.map.Slots[slot]; }

  realm::FloatingText& Float(int i) { return game.combat.FloatingTexts[i]; }
};

// A plain melee kind with the given Hp: Dc 2-4, Df 0-0, sight 5, fast animations.
inline realm::MonsterKind MeleeKind(int hp = 50) {
  realm::MonsterKind k;
  k.MonName = "鸡";
  k.Wav = "鸡";
  k.Hp = hp;
  k.Dc = 2;
  k.DcMax = 4;
  k.Eye = 5;
  k.DcSpeed = 2;
  k.StepSpeed = 2;
  k.DcSleep = 10;
  k.Ex = 20;
  k.R = 200;
  k.G = 201;
  k.B = 202;
  k.A = 255;
  return k;
}

}  // namespace combattest
