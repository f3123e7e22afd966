#pragma once
// Fight and timed state around the hero: the swing's flags and pools, regeneration, the
// summoned spirit, the screen messages, the skill-effect slots and the cheat switches that
// the fight rules read.
#include <array>
#include <cstdint>

#include "core/cell_effects.h"
#include "core/floating_text.h"
#include "core/ground_item_list.h"
#include "core/screen_messages.h"
#include "core/skill_effects.h"
#include "core/snow_flakes.h"
#include "core/world_state.h"
#include "core/player_character.h"

namespace realm {

// The summoned spirit's two-character state.
enum class SpiritAction : uint8_t {
  Idle,  // "停止"
  Fly,   // "移动"
  Cast,  // "魔法"
};

struct CombatState {
  // --- the swing and the hero's fight counters -------------------------------------------
  bool PowerHitOn = false;           // the 震气斩 switch
  bool PowerSwing = false;           // this swing is a power swing
  bool SlashSwing = false;           // this swing triggered 斩空
  bool CritSwing = false;            // this swing triggered 火龙剑法
  int32_t HpPool = 0;                // points waiting to flow into HP, one per 31 ms
  int32_t MpPool = 0;                // the same for Mp
  int32_t ParalysisTime = 0;         // ticks the hero stays paralysed
  int32_t SetBonus = 0;              // 0 or 5: bonus of a matching worn set
  Rgba SetGlowColour{0, 0, 0, 255};  // colour of the set's glow under the hero
  int32_t GlowAlpha = 0;             // the glow's pulsing alpha

  // --- regeneration and visibility ------------------------------------------------------
  int32_t RegenInterval = 8000;  // ms between natural regeneration steps
  uint32_t LastRegen = 0;        // clock of the last regeneration step
  uint32_t LastPoolStep = 0;     // clock of the last pool step
  uint8_t HeroAlpha = 255;       // 255, or 100 while invisible

  // --- the summoned spirit (display coordinates: map cell minus 1) ----------------------
  int32_t SpiritLevel = 0;           // 0 = none, else 1..3
  int32_t SpiritX = 0, SpiritY = 0;  // its cell
  SpiritAction SpiritState = SpiritAction::Idle;
  int32_t SpiritTick = 0;                        // ticks spent in the current state
  int32_t SpiritDir = 0;                         // Direction 0..7 it faces
  int32_t SpiritFrame = 0;                       // animation frame within the state
  int32_t SpiritSprite = 0;                      // frame of its picture set
  int32_t SpiritOffsetX = 0, SpiritOffsetY = 0;  // pixel offset during a flight step
  uint32_t SpiritLastCast = 0;                   // tick count (ms, wrapping) of its last spell
  // The hero's record as it was when a spirit shape was taken; the shape's end restores
  // its fight values.
  PlayerCharacter ShapeBackup{};

  // --- game-master switches the fight reads -----------------------------------------------
  bool EverySlash = false;       // "刀刀斩空"
  bool EveryFireDragon = false;  // "刀刀火龙"
  bool HpLock = false;           // "生命锁定"
  bool MpLock = false;           // "魔法锁定"
  bool GmInvisible = false;      // "隐身模式": the once-a-second timer keeps the hero unseen

  // --- lists ------------------------------------------------------------------------------
  GroundItemList GroundItems{};      // items lying on the current sub-map
  int32_t GroundItemCount = 0;       // number of the last record written
  ScreenMessageList Messages{};      // the coloured lines posted on the game screen
  SkillEffectSlots Effects{};        // the running skill effects
  CellEffectList CellEffects{};      // the running cell effects (level flash, paralysis, ...)
  FloatingTextList FloatingTexts{};  // rising damage numbers and "MISS"
  bool BlizzardActive = false;       // a 冰雪寒空 runs: monsters near the hero lose Hp
  SnowFlakes Flakes{};               // the blizzard's snow, seeded when the shared images load
};

// The spirit's state as its 2-character text ("停止", "移动", "魔法").
const char* SpiritActionText(SpiritAction a);

}  // namespace realm
