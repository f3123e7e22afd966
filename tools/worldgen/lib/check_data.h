#pragma once
// The game databases of a data folder as the check needs them, read through the game's own
// table readers (the monster database is unwrapped into a temporary copy, never in place).
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "problems.h"

namespace worldgen {

struct ItemInfo {
  std::string name;
  int type = 0, pic1 = 0, pic2 = 0;
  int row = 0;  // 1-based row of table `Item`
};

struct MonsterInfo {
  std::string name, wav, items;
  int pic = 0, type = 0, act_type = 0, dc_speed = 0, step_speed = 0, event = 0;
  int row = 0;
};

struct NpcInfo {
  std::string code, map, script;
  int row = 0;
};

struct GameData {
  // The database files as the folder shows them, for reports.
  std::string item_file, monster_file, npc_file;
  std::vector<ItemInfo> items;
  std::array<std::vector<MonsterInfo>, 3> monsters;
  std::vector<NpcInfo> npcs;
};

// A game path as the folder shows it: relative, '/' separated, in the letter case on disk.
std::string ShownPath(const std::filesystem::path& root, std::string_view game_path);

// Reads the three databases and looks at the template; every failure is reported with its
// file. `files` counts the files read.
GameData ReadGameData(const std::filesystem::path& root, ProblemList& problems, int& files);

}  // namespace worldgen
