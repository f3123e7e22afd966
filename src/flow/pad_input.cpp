#include "flow/pad_input.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>

#include "core/control_names.h"
#include "core/game.h"
#include "flow/hero_choice.h"
#include "core/hero_controls.h"
#include "flow/hero_moves.h"
#include "flow/keyboard.h"
#include "combat/skill_table.h"
#include "items/character_record.h"
#include "platform/ui.h"
#include "script/npc_dialog.h"
#include "script/npc_talk.h"

namespace realm {
namespace {

using platform::PadButton;

// The panels that take the controller when open, the ones drawn in front first: a question
// or a death before the service panels, those before the system panel, the skills and the bag.
constexpr std::string_view kPadPanels[] = {kDeathPanel,    kDifficultyPanel,  kLearnQuestion,   kKeyBar,
                                           kNpcDialog,     kShopPanel,        kSellPanel,       kBankPanel,
                                           kForgePanel,    kKeyBindingsPanel, kSystemPanel,     kSkillPanel,
                                           kCharacterPage, kSidePanel,        kTradeSetupPanel, kMainMenu};

// Skills whose key switches them on and off instead of choosing them for a cast.
constexpr int kPowerHitSkill = 4, kSummonSkill = 9;
constexpr int kFirstSkill = 2, kLastSkill = 15;

bool MapLoaded(const Game& game) { return game.map.SubMapWidth[1] > 0; }

bool PadHeld(Game& game, PadButton b) { return game.window().IsPadDown(b); }

// The arrows held now as the WASD keys give the facing; -1 for none.
int ArrowFacing(Game& game) {
  return FacingFromHeld(PadHeld(game, PadButton::Up), PadHeld(game, PadButton::Down), PadHeld(game, PadButton::Left),
                        PadHeld(game, PadButton::Right));
}

// The living monster in view nearest to the hero (cells counted as steps), 0 for none.
int NearestMonsterInView(const Game& game) {
  const WorldState& w = game.world;
  const int hx = HeroGridX(w), hy = HeroGridY(w);
  int best = 0, best_steps = 0;
  for (int s = 1; s <= kMaxMonsterSlots; ++s) {
    const MonsterSlot& m = game.map.Slots[s];
    if (m.Kind <= 0 || m.Hp <= 0) continue;
    const int col = m.X - w.ViewX, row = m.Y - w.ViewY;
    if (col < 1 || col > 15 || row < 1 || row > 14) continue;
    const int steps = std::max(std::abs(m.X - hx), std::abs(m.Y - hy));
    if (best == 0 || steps < best_steps) best = s, best_steps = steps;
  }
  return best;
}

// Points the game's mouse cell at grid cell (x, y): the cast rules aim where the mouse is.
void AimMouseAt(WorldState& w, int x, int y) {
  w.MouseCol = x - w.ViewX - 1;
  w.MouseRow = y - w.ViewY - 1;
}

void Strike(Game& game, bool pressed) {
  WorldState& w = game.world;
  const Step s = DirectionStep(w.Facing);
  if (pressed) {
    const std::optional<std::string> npc = NpcCodeUnderClick(game, kHeroCol + s.dx, kHeroRow + s.dy);
    if (npc.has_value()) {
      TalkToNpc(game, *npc);
      w.Action = ActionState::Stand;
      return;
    }
  }
  if (const int slot = game.map.Occupancy(HeroGridX(w) + s.dx, HeroGridY(w) + s.dy).Slot(); slot > 0) {
    w.TargetSlot = slot;
    w.TargetBarTicks = 100;
    if (game.map.Slots[slot].Hp <= 0) return;
  }
  StartHeroAttack(game);
}

void Cast(Game& game) {
  WorldState& w = game.world;
  if (const int slot = NearestMonsterInView(game); slot > 0) {
    AimMouseAt(w, game.map.Slots[slot].X, game.map.Slots[slot].Y);
  } else {
    const Step s = DirectionStep(w.Facing);
    AimMouseAt(w, HeroGridX(w) + s.dx, HeroGridY(w) + s.dy);
  }
  StartCastAtMouse(game);
}

// The next (step +1) or previous (-1) learned skill that is cast, as its key would choose it.
void StepSkill(Game& game, int step) {
  PlayerCharacter& hero = game.hero;
  const int span = kLastSkill - kFirstSkill + 1;
  int a = hero.NowMc >= kFirstSkill && hero.NowMc <= kLastSkill ? hero.NowMc : (step > 0 ? kLastSkill : kFirstSkill);
  for (int tries = 0; tries < span; ++tries) {
    a = kFirstSkill + ((a - kFirstSkill + step) % span + span) % span;
    if (a == kPowerHitSkill || a == kSummonSkill || SkillRow(a).Passive || SkillLevel(hero, a) <= 0) continue;
    hero.NowMc = a;
    SetControlPicture(game, kCastingIcon, "\\date\\mgc\\ico\\" + std::to_string(a) + ".bmp");
    return;
  }
}

// The keyboard action a play button stands for; Count for none.
KeyAction ActionForButton(PadButton b) {
  switch (b) {
    case PadButton::B: return KeyAction::Belt1;
    case PadButton::Y: return KeyAction::Belt2;
    case PadButton::LeftStick: return KeyAction::Belt3;
    case PadButton::RightStick: return KeyAction::Belt4;
    case PadButton::Start: return KeyAction::SystemPanel;
    case PadButton::Back: return KeyAction::Bag;
    default: return KeyAction::Count;
  }
}

}  // namespace

int PadStickFacing(platform::PadStickPosition stick) {
  const double x = stick.x, y = stick.y;
  if (x * x + y * y < static_cast<double>(kPadWalkReach) * kPadWalkReach) return -1;
  // Clockwise from up, in eighths of a turn.
  const double turn = std::atan2(x, -y) / (std::numbers::pi / 4);
  return (static_cast<int>(std::lround(turn)) + 8) % 8;
}

platform::Control* PadPanel(Game& game) {
  for (std::string_view name : kPadPanels) {
    platform::Control* panel = game.ui().Find(name);
    if (panel && panel->ShownOnScreen()) return panel;
  }
  return nullptr;
}

bool ChoosePadMove(Game& game) {
  if (ControlShown(game, kNpcDialog) || PadPanel(game)) return false;
  WorldState& w = game.world;
  const platform::PadStickPosition stick = game.window().PadStick();
  int facing = PadStickFacing(stick);
  bool run = std::hypot(static_cast<double>(stick.x), static_cast<double>(stick.y)) >= kPadRunReach;
  if (facing < 0) {
    facing = ArrowFacing(game);
    run = true;
  }
  if (facing < 0) return false;
  w.Facing = facing;
  w.Action = run ? ActionState::Run : ActionState::Walk;
  StartChosenMove(game);
  return true;
}

void ChoosePadAction(Game& game) {
  HeroInputState& in = game.hero_input;
  const bool strike_pressed = in.PadStrike, cast_pressed = in.PadCast;
  in.PadStrike = in.PadCast = false;
  if (!MapLoaded(game) || game.hero.HP <= 0 || ControlShown(game, kNpcDialog) || PadPanel(game)) return;
  if (strike_pressed || PadHeld(game, PadButton::A))
    Strike(game, strike_pressed);
  else if (cast_pressed || PadHeld(game, PadButton::X))
    Cast(game);
}

void OnPadButton(Game& game, PadButton button, bool down) {
  if (!down) return;
  const bool arrow =
      button == PadButton::Up || button == PadButton::Down || button == PadButton::Left || button == PadButton::Right;
  if (platform::Control* panel = PadPanel(game)) {
    if (arrow) {
      game.ui().PadMove(*panel, button);
      return;
    }
    if (button == PadButton::A) {
      game.ui().PadClick();
      return;
    }
    // Start and Back still open and close their panels; the rest belongs to play.
    if (button != PadButton::Start && button != PadButton::Back) return;
  } else {
    game.ui().ClearPadFocus();
  }
  switch (button) {
    case PadButton::A: game.hero_input.PadStrike = true; break;
    case PadButton::X: game.hero_input.PadCast = true; break;
    case PadButton::LeftShoulder: StepSkill(game, -1); break;
    case PadButton::RightShoulder: StepSkill(game, +1); break;
    default:
      if (const KeyAction action = ActionForButton(button); action != KeyAction::Count) RunKeyAction(game, action);
      break;
  }
}

void AttachPadInput(Game& game) {
  game.ui().on_pad_button = [&game](PadButton button, bool down) { OnPadButton(game, button, down); };
}

}  // namespace realm
