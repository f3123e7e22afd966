#pragma once
// Effect pictures: the ten screen-effect kinds ("\date\mgc\sp<k>\<f>.tga"), the spell frame sets
// ("\date\mgc\<k>\<f>.tga" or ".bmp" with their "xy.txt" offsets) and the three monster death
// effects ("\date\Dead\<n>\<f>.tga"). Each picture is drawn so that, placed where the frame
// drawing puts it, it lands on the hero or the cell it belongs to.
#include <string>
#include <vector>

#include "canvas.h"
#include "pack_writer.h"

namespace worldgen {

// Frames of screen-effect kind 1..10 (8, 6, 4, 8, 7, 8, 8, 8, 6, 7); 0 for other kinds.
int ScreenEffectFrames(int kind);
// Frame 1.. of screen-effect kind 1..10; a 1 x 1 picture for other kinds.
Canvas DrawScreenEffect(int kind, int frame);

// One spell frame set: kind, number of frames, file extension, whether it has "xy.txt".
struct SpellEffectSet {
  int kind = 0;
  int frames = 0;
  std::string extension;  // ".tga" or ".bmp"
  bool has_offsets = true;
};
// The sets 2, 3, 4, 5, 7, 8, 9, 10 (three snow flakes, no offsets), 11, 12, 13 and 15.
const std::vector<SpellEffectSet>& SpellEffectSets();
// Frame 1.. of spell set `kind`; a 1 x 1 picture for other kinds.
Canvas DrawSpellEffect(int kind, int frame);
// Offset of a spell frame from the point the frame drawing anchors it at.
Offset SpellEffectOffset(int kind, int frame);

constexpr int kDeathEffectKinds = 3;
constexpr int kDeathEffectFrames = 8;
// Frame 1..8 of death effect 1 (blood), 2 (ooze) or 3 (wisps).
Canvas DrawDeathEffect(int kind, int frame);

}  // namespace worldgen
