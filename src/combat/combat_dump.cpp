/*
 * Writes the hero, the monsters, the ground items and the fight counters as JSON through a writer
 * the caller passes in. Each public function emits one complete value, an array for the monsters
 * and an object for the others, so inside an object the caller has to write the key first. The
 * game is only read. Loops start at 1 because entry 0 of these lists is not used, and empty
 * entries are left out; items, monsters and flags carry their own number, so the gaps lose
 * nothing.
 */
#include "combat/combat_dump.h"

#include <algorithm>
#include <string>

#include "core/game.h"
#include "platform/json_writer.h"

namespace realm {

namespace {

// Expects the caller to have skipped empty records and written the slot number as the key.
void DumpItem(platform::JsonWriter& j, const ItemRecord& item) {
  j.BeginObject();
  j.Field("Name", item.Name);
  j.Field("Type", item.Type);
  j.Field("Pic1", item.Pic1);
  j.Field("Weight", item.Weight);
  j.Field("Dc", item.Dc, '-', item.DcMax);
  j.Field("Df", item.Df, '-', item.DfMax);
  j.Field("Money", item.Money);
  j.Field("JP", item.JP);
  j.Field("Ex", item.Ex);
  j.EndObject();
}

}  // namespace

void DumpHero(platform::JsonWriter& j, const Game& game) {
  const PlayerCharacter& h = game.hero;
  j.BeginObject();
  j.Field("ID", h.ID);
  j.Field("ZhiYe", h.ZhiYe);
  j.Field("Level", h.Level);
  j.Field("Ex", h.Ex);
  j.Field("HP", h.HP);
  j.Field("HpMax", h.HpMax);
  j.Field("Mp", h.Mp);
  j.Field("MpMax", h.MpMax);
  j.Field("Dc", h.Dc, '-', h.DcMax);
  j.Field("Mc", h.Mc, '-', h.McMax);
  j.Field("Df", h.Df, '-', h.DfMax);
  j.Field("Mf", h.Mf, '-', h.MfMax);
  j.Field("Nb", h.Nb);
  j.Field("Acc", h.Acc);
  j.Field("DcSpeed", h.DcSpeed);
  j.Field("XiHP", h.XiHP);
  j.Field("MaBi", h.MaBi);
  j.Field("zd", h.zd);
  j.Field("Luck", h.Luck);
  j.Field("Heavy", h.Heavy);
  j.Field("Money", h.Money);
  j.Field("Bank", h.Bank);
  j.Field("LevelPoint", h.LevelPoint);
  j.Field("SpPoint", h.SpPoint);
  j.Field("PoisonTime", h.PoisonTime);
  j.Field("InvisibleTime", h.InvisibleTime);
  j.Field("NowMc", h.NowMc);
  j.Field("MapS", h.MapS);
  j.Field("BodyForm", h.BodyForm);
  j.Field("WeaponForm", h.WeaponForm);
  // One string holds the whole return point: GoMain 3, GoSub 1, GoX 20 and GoY 15 give "3/1
  // 20,15".
  j.Field("Return", std::to_string(h.GoMain) + "/" + std::to_string(h.GoSub) + " " + std::to_string(h.GoX) + "," +
                        std::to_string(h.GoY));
  j.Key("M").BeginArray();
  // The array starts with M[1], so a skill's place in the output is one less than its slot number.
  for (int k = 1; k <= kSkillSlotCount; ++k) j.String(h.M[k]);
  j.EndArray();
  j.Key("EventFlags").BeginObject();
  // A flag missing from the output is 0; keying by number keeps the dump short and still tells
  // which flag is set.
  for (int e = 1; e <= kEventFlagCount; ++e)
    if (h.EventFlags[e] != 0) j.Field(std::to_string(e), h.EventFlags[e]);
  j.EndObject();
  j.Key("Items").BeginObject();
  for (int i = 1; i <= kItemSlotCount; ++i) {
    if (h.Items[i].IsEmpty()) continue;
    j.Key(std::to_string(i));
    DumpItem(j, h.Items[i]);
  }
  j.EndObject();
  j.EndObject();
}

void DumpMonsters(platform::JsonWriter& j, const Game& game) {
  j.BeginArray();
  // The cap keeps the loop inside Slots when SlotCount is larger; a count of 0 gives an empty
  // array.
  const int count = std::min(game.map.SlotCount, kMaxMonsterSlots);
  for (int s = 1; s <= count; ++s) {
    const MonsterSlot& m = game.map.Slots[s];
    // Kind 0 marks a free slot. Hp is not looked at, so a monster at 0 Hp is listed as long as its
    // Kind stays set.
    if (m.Kind == 0) continue;
    j.BeginObject();
    j.Field("Slot", s);
    j.Field("Kind", m.Kind);
    j.Field("Cell", m.X, ',', m.Y);
    j.Field("Hp", m.Hp);
    j.Field("State", ActionText(m.State));
    j.Field("Dir", m.Dir);
    j.Field("Tick", m.Tick);
    j.Field("Frame", m.Frame);
    j.Field("Sprite", m.Sprite);
    j.Field("Poison", m.PoisonTicks);
    j.Field("Paralysis", m.ParalysisTicks);
    // The corpse grid holds one slot number per cell, so of two monsters on the same cell at most
    // one shows true.
    j.Field("Corpse", game.map.CorpseGrid(m.X, m.Y) == s);
    j.EndObject();
  }
  j.EndArray();
}

void DumpGroundItems(platform::JsonWriter& j, const Game& game) {
  j.BeginObject();
  // This is the stored counter, not a count of the entries written below, so a mismatch between
  // the two shows in the dump.
  j.Field("Count", game.combat.GroundItemCount);
  j.Key("Items").BeginArray();
  for (int i = 1; i <= kGroundItemRecords; ++i) {
    const ItemRecord& item = game.combat.GroundItems[i];
    if (item.IsEmpty()) continue;
    j.BeginObject();
    j.Field("Index", i);
    j.Field("Name", item.Name);
    j.Field("Cell", item.GroundX, ',', item.GroundY);
    // True only when the grid cell points back to this record. A record can name a cell whose grid
    // entry belongs to another item, and then it is listed but not pickable.
    j.Field("Pickable", game.map.GroundItemGrid(item.GroundX, item.GroundY) == i);
    j.EndObject();
  }
  j.EndArray();
  j.EndObject();
}

void DumpCombat(platform::JsonWriter& j, const Game& game) {
  const CombatState& c = game.combat;
  j.BeginObject();
  j.Field("HpPool", c.HpPool);
  j.Field("MpPool", c.MpPool);
  j.Field("ParalysisTime", c.ParalysisTime);
  j.Field("PowerHitOn", c.PowerHitOn);
  j.Field("RegenInterval", c.RegenInterval);
  // The cast has the alpha written as a number; the hero's timers set it to 255, or to 100 while
  // he is invisible.
  j.Field("HeroAlpha", static_cast<int>(c.HeroAlpha));
  j.Field("SpiritLevel", c.SpiritLevel);
  j.Field("SpiritState", SpiritActionText(c.SpiritState));
  j.Field("Spirit", c.SpiritX, ',', c.SpiritY);
  j.Field("BlizzardActive", c.BlizzardActive);
  j.Key("Messages").BeginArray();
  for (int i = 1; i <= kScreenMessageCount; ++i) {
    // Life 0 means the message is no longer shown. The texts come out in slot order without their
    // slot numbers.
    if (c.Messages[i].Life == 0) continue;
    j.String(c.Messages[i].Text);
  }
  j.EndArray();
  j.EndObject();
}

}  // namespace realm
