#pragma once
// Interface pictures: the "\date\game" records 1..15 (story, ending, titles, menu pictures,
// status orb and bars), damage digits and MISS, panel and key buttons, skill icons, the set
// glow, the summon mark and the screen overlay.
#include <string>
#include <utility>
#include <vector>

#include "canvas.h"

namespace worldgen {

// What is written on a full-screen picture: its lines, and a hint for the player at its foot.
struct PictureWords {
  std::vector<std::string> lines;
  std::string hint;
};

// Record 1..15 of the "\date\game" pack at its designed size; a 1 x 1 picture otherwise. The
// story, ending and title pictures carry `words` (lines centred from the top, the hint at the
// foot) in the game's font; without that font they stay pictures only.
Canvas DrawGamePicture(int record, const PictureWords& words = {});
// The designed width and height of record 1..15 (1 x 1 otherwise).
std::pair<int, int> GamePictureSize(int record);
// Digit 0..9, or 10 for MISS: white on transparent, so the game can colour it.
Canvas DrawDamageDigit(int n);
// Skill icon 1..15 ("\date\mgc\ico\k.bmp").
Canvas DrawSkillIcon(int skill);

// One button picture file under "\date\button\": its file name and its picture.
struct ButtonPicture {
  std::string file;  // e.g. "bt11.dat"
  Canvas picture;
};
// A button's caption: Chinese, and the Latin stand-in drawn only when the Chinese font is
// missing.
struct ButtonCaption {
  std::string chinese;
  std::string latin;
};
// The caption of panel button 1..9 ("btN1.dat" / "btN2.dat").
ButtonCaption PanelButtonCaption(int number);
// The caption of difficulty 1..3's button, open or locked.
ButtonCaption DifficultyCaption(int level, bool open);
// Every button picture the panels load: the nine panel buttons released and pressed, the
// eight key pictures F1..F8 in both states, and the difficulty buttons.
std::vector<ButtonPicture> DrawButtons();

// "\date\Mgc\Tz.tga": the ring drawn under a hero wearing a full set, white so it takes the
// set's colour.
Canvas DrawSetGlow();
// "\date\Mgc\Sp.bmp": the spark over a casting spirit.
Canvas DrawSummonMark();
// "\date\Mgc\Lj.bmp": a tiny white picture stretched over the screen for colour overlays.
Canvas DrawScreenOverlay();

}  // namespace worldgen
