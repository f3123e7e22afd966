#pragma once
// Art and sound recipes of the world sources.
//
// Art ("art.txt"), one picture set per line, "KIND NUMBER words and key=value pairs":
//   body N [bare] [robe] [armour] cloth=#rrggbb trim= legs= hair=   hero body form N
//   shape N SHAPE body= accent= eye= size= [horns] [bones]           spirit shape body form N
//   weapon N KIND blade= hilt=                                       weapon appearance N
//   monster N SHAPE body= accent= eye= size= [horns] [bones] [ranged] monster picture N
//   npc N [robe] [armour] [hat] [beard] cloth= trim= legs= hair=     NPC image N
//   text N LINE                                                      a line written on record N
//                                                                    of "\date\game", top down
//   hint N LINE                                                      the hint at that picture's foot
// Sounds ("sounds.txt"): "FILE = RECIPE" (see ParseSoundRecipe), and "voice STEM WAVE PITCH"
// for the four sounds STEM-1..-4 of a monster.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "figure_art.h"
#include "problems.h"
#include "sound_synth.h"
#include "ui_art.h"

namespace worldgen {

struct ArtRecipes {
  std::map<int, PictureWords> pictures;  // by record of "\date\game"
  std::map<int, HumanLook> bodies;
  std::map<int, MonsterLook> shapes;
  std::map<int, WeaponLook> weapons;
  std::map<int, MonsterLook> monsters;
  std::map<int, HumanLook> npcs;
};

ArtRecipes ParseArtRecipes(std::string_view text, const std::string& file, ProblemList& problems);

struct SoundFile {
  std::string file;  // name inside "Sound\"
  std::vector<SoundSegment> segments;
  int line = 0;
};

struct SoundRecipes {
  std::vector<SoundFile> files;
  std::vector<std::string> voices;  // stems whose four sounds were generated
};

// Parses the sound recipes; each voice line adds its four files.
SoundRecipes ParseSoundRecipes(std::string_view text, const std::string& file, ProblemList& problems);

}  // namespace worldgen
