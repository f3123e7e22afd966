#pragma once
// Writes every picture of the data folder: the image packs with their indexes and offset
// files, the loose images and the effect frames.
#include <map>
#include <set>

#include "icon_art.h"
#include "output_folder.h"
#include "problems.h"
#include "recipes.h"

namespace worldgen {

enum class ArtDetail {
  Full,     // the drawn pixel art
  Minimal,  // small flat stand-ins of the right count and kind, for quick test folders
};

// Which numbered picture sets the world uses.
struct ArtPlan {
  std::set<int> monster_pictures;  // "\date\Mon\<n>" packs (the offsets 1..119 are always written)
  std::set<int> npc_images;        // "\date\NPC\<n>" packs (offsets 1..53 always)
  std::set<int> body_forms;        // "\date\Rpg\<n>" packs and offsets
  std::set<int> weapons;           // "\date\Weapon\<n>" packs and offsets
  std::map<int, IconLook> icons;   // "\date\Item\<n>.bmp"
};

constexpr int kMonsterPictureCount = 119;
constexpr int kNpcImageCount = 53;
constexpr int kSpiritPicture = 83;

// Writes all pictures; a set without a recipe is reported and skipped.
void WriteArt(const ArtRecipes& recipes, const ArtPlan& plan, ArtDetail detail, OutputFolder& out,
              ProblemList& problems);

}  // namespace worldgen
