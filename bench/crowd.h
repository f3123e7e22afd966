#pragma once
// The crowd the monster benchmarks put round the hero on a 200 x 200 sub-map: monsters all but
// unkillable, quick to strike, and poisoning, paralysing and draining now and then, so every
// blow takes the long way.
#include <string>

#include "combat/monsters.h"
#include "core/game.h"
#include "core/monster_kind.h"
#include "support/pack_fixtures.h"

namespace bench {

inline realm::MonsterKind BenchMonsterKind(const std::string& name, int eye, int act_type) {
  realm::MonsterKind k;
  k.MonName = name;
  k.Wav = name;
  k.Pic = 1;
  k.Hp = 1000000;
  k.Dc = 1;
  k.DcMax = 3;
  k.Eye = eye;
  k.ActType = act_type;
  k.DcSpeed = 3;
  k.StepSpeed = 3;
  k.DcSleep = 20;
  k.zd = 10;  // poisons the hero now and then: the green tint is drawn over the screen
  k.MaBi = 5;
  k.XiHP = 2;
  k.R = k.G = k.B = k.A = 255;
  return k;
}

// `inside` monsters on every other cell of the scanned square round the hero at (hero, hero)
// (the hero's own cell left free), the rest up to `total` far away on the same sub-map, never
// scanned. Kinds 1 to 3 take turns.
inline void PlaceCrowd(realm::Game& game, int hero, int inside, int total) {
  int placed = 0;
  const auto place = [&](int x, int y) {
    const int slot = ++placed;
    testsupport::PlaceMonster(game, slot, x, y);
    realm::MonsterSlot& m = game.map.Slots[slot];
    m.Kind = 1 + slot % 3;
    m.Hp = 1000000;
    m.Dir = slot % 8;
  };
  for (int dy = realm::kScanFirst; dy <= realm::kScanLast && placed < inside; ++dy)
    for (int dx = realm::kScanFirst; dx <= realm::kScanLast && placed < inside; ++dx)
      if (((dx + dy) & 1) == 0 && (dx != 0 || dy != 0)) place(hero + dx, hero + dy);
  for (int i = 0; placed < total; ++i) place(10 + i % 50, 10 + i / 50);
  game.map.SlotCount = placed;
}

}  // namespace bench
