#pragma once
// The frame pictures around the game screen ("\date\button\bk*.dat") and the minimap box's
// toggle ("\date\button\btmap.dat").
#include <vector>

#include "ui_art.h"

namespace worldgen {

// Every frame picture at the size its panel has on the 722 x 448 game screen: the top strip,
// the two side strips, the trim above the bottom bar, the bottom bar, then the toggle.
std::vector<ButtonPicture> DrawFramePictures();

}  // namespace worldgen
