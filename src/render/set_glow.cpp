/*
 * Decides from the worn items whether a set glows and in what colour, then pulses that glow under
 * the hero. ComputeSetGlow leaves the bonus and colour in game.combat; DrawSetGlow reads them
 * there and steps GlowAlpha, so the pulse carries over from one frame to the next.
 */
#include "render/set_glow.h"

#include <string>
#include <string_view>

#include "core/game.h"
#include "platform/text.h"
#include "render/render_device.h"

namespace realm {

namespace {

constexpr int kHelmet = 2, kNecklace = 4, kBracelet1 = 6, kBracelet2 = 7, kRing1 = 8, kRing2 = 9;

struct GlowColour {
  std::string_view prefix;
  int r, g, b;  // b < 0: the blue of the previous computation stays
};

constexpr GlowColour kGlowColours[] = {
    {"剧毒", 0, 255, 0},  {"魔血", 255, 0, 0},   {"圣战", 255, 100, 100}, {"法神", 100, 100, 255},
    {"狂战", 255, 0, 0},  {"圣尊", 0, 255, -1},  {"魔神", 0, 0, 255},     {"死神", 0, 0, 0},
    {"皇族", 255, 50, 0}, {"精忠", 50, 255, -1}, {"魔术", 0, 50, 255},
};

std::string Prefix(const Game& game, int slot) { return platform::Left(game.hero.Items[slot].Name, 2); }

void SetColourFor(Game& game, const std::string& prefix) {
  Rgba& colour = game.combat.SetGlowColour;
  for (const GlowColour& g : kGlowColours) {
    if (g.prefix != prefix) continue;
    colour.r = static_cast<uint8_t>(g.r);
    colour.g = static_cast<uint8_t>(g.g);
    // A negative blue is skipped, since the cast would turn -1 into 255.
    if (g.b >= 0) colour.b = static_cast<uint8_t>(g.b);
    return;
  }
  colour.r = colour.g = colour.b = 255;
}

}  // namespace

void ComputeSetGlow(Game& game) {
  const std::string helmet = Prefix(game, kHelmet);
  const std::string necklace = Prefix(game, kNecklace);
  // Two empty slots have equal prefixes, so emptiness is tested as well as equality.
  if (necklace.empty() || helmet.empty() || helmet != necklace) {
    game.combat.SetBonus = 0;
    return;
  }
  int bracelet = 0;
  if (Prefix(game, kBracelet1) == necklace) {
    bracelet = kBracelet1;
  } else if (Prefix(game, kBracelet2) == necklace) {
    bracelet = kBracelet2;
  }
  // With no matching bracelet, the zero ends the test before a ring is compared with slot 0.
  const bool ring = bracelet != 0 &&
                    (Prefix(game, kRing1) == Prefix(game, bracelet) || Prefix(game, kRing2) == Prefix(game, bracelet));
  game.combat.SetBonus = ring ? 5 : 0;
  // The colour is set even when the bonus is 0; DrawSetGlow then draws nothing.
  SetColourFor(game, helmet);
}

void DrawSetGlow(Game& game) {
  CombatState& c = game.combat;
  if (c.SetBonus <= 1 || game.world.CheatAccount) return;
  // From 255 the alpha falls by 10 a frame down to 5, then jumps back to 255, a cycle of 26
  // frames.
  c.GlowAlpha = c.GlowAlpha < 11 ? 255 : c.GlowAlpha - 10;
  platform::Color colour{c.SetGlowColour.r, c.SetGlowColour.g, c.SetGlowColour.b, static_cast<uint8_t>(c.GlowAlpha)};
  DrawTexture(game, game.textures.SetGlowImage.id, 308, 206, colour, std::nullopt, 2, 2);
}

}  // namespace realm
