// The data check: every file of a data folder read as the game reads it, every reference
// between them followed.
#include "world_check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "check_data.h"
#include "effect_art.h"
#include "items/npc_scripts.h"
#include "maps/map_count_file.h"
#include "maps/map_file.h"
#include "maps/map_loading.h"
#include "maps/minimap.h"
#include "platform/fields.h"
#include "platform/gfx_image.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/zip.h"
#include "render/packs.h"
#include "render/sprite_offsets.h"
#include "sound_synth.h"

namespace worldgen {
namespace {

namespace fs = std::filesystem;

// Reads a data folder back and follows the references inside it, adding a problem for what is
// missing, cannot be decoded or does not fit together. CheckWorld hands the folder to a Checker,
// whose Run loads the tables first, because later checks look up the item and monster names taken
// from them. The sub-maps must be read before cells, scripts and teleport targets can be tested,
// and the cells before the NPC table, which is matched against the markers found on them. Pack
// records, icons and body and weapon forms are remembered, so pictures that many rows or cells
// share are not decoded again.
constexpr int kHeroFrames = 280;
constexpr int kMonsterFrames = 208;
// The limits 12, 119 and 53 are also written out in the messages of CheckMonsters and
// CheckNpcMarker, so a change here has to be made there as well.
constexpr int kNpcFrames = 12;
constexpr int kMonsterPictures = 119;
constexpr int kNpcImages = 53;

// Sounds played on the game's events.
constexpr const char* kEventSounds[] = {
    "按键1.wav",    "按键2.wav",    "选取.wav",     "钱.wav",     "衣服.wav",   "项链.wav", "武器.wav",
    "升级成功.wav", "升级失败.wav", "草地.wav",     "砖地.wav",   "沼地.wav",   "水地.wav", "走.wav",
    "被攻击.wav",   "死亡.wav",     "会心一击.wav", "徒手.wav",   "挥空.wav",   "剑击.wav", "HP恢复.Wav",
    "下毒.wav",     "精灵.wav",     "斩空.wav",     "炼尸咒.wav", "精神盾.wav", "寒风.Wav", "雷电2.wav",
    "怒石.wav",     "旋风.wav",     "地狱火焰.wav", "药水.wav",   "传送.wav",   "升级.wav", "变身.wav"};

// Items that rules of the game create or recognise by name.
constexpr const char* kRuleItems[] = {
    "金创药小",   "金创药中",   "金创药大",     "魔法药小",     "魔法药中",   "魔法药大",   "强效金创药", "强效魔法药",
    "绝强金创药", "绝强魔法药", "天仙玉露",     "凝神玉露",     "酒花玉露",   "神水",       "自然之源",   "热血之源",
    "自然震怒",   "热血震怒",   "金创药小包",   "金创药中包",   "金创药大包", "超级金创药", "魔法药小包", "魔法药中包",
    "魔法药大包", "超级魔法药", "绝强金创药包", "绝强魔法药包", "天仙玉露包", "回城卷包",   "回城卷",     "解毒药",
    "隐身药水",   "蟾酥",       "祝福油",       "战神油",       "蜘蛛油",     "蝙蝠之灵",   "鸡之灵",     "恶蛆之灵",
    "骷髅之灵",   "卫士之灵",   "教主之灵",     "血魔之灵",     "铁矿石",     "布衣"};

// Places the game itself sends the hero to: new characters and the ending (main map 1, sub-map
// 1, cell (13, 13)) and the game-master panel's teleport list.
struct FixedTarget {
  const char* what;
  // Two digits of main map and two of sub-map: "0401" is sub-map 1 of main map 4.
  const char* nnss;
  int x, y;
};
constexpr FixedTarget kFixedTargets[] = {{"the start and return point of new characters", "0101", 13, 13},
                                         {"game-master teleport 无名村", "0101", 27, 31},
                                         {"game-master teleport 镇安村", "0201", 41, 13},
                                         {"game-master teleport 齐扬城", "0301", 23, 73},
                                         {"game-master teleport 神秘家园", "1201", 47, 34},
                                         {"game-master teleport 小鱼村", "3301", 24, 70},
                                         {"game-master teleport 新月村", "3501", 59, 51},
                                         {"game-master teleport 野猪洞", "0401", 175, 178},
                                         {"game-master teleport 蜘蛛洞", "0701", 124, 29},
                                         {"game-master teleport 修魔洞", "0801", 19, 28},
                                         {"game-master teleport 罗魔洞", "1401", 25, 30},
                                         {"game-master teleport 扎克圣地", "1301", 84, 91},
                                         {"game-master teleport 魔窟", "0601", 170, 33},
                                         {"game-master teleport 牛魔洞", "3601", 30, 30},
                                         {"game-master teleport 古墓", "0501", 25, 177}};

// The names the game-master panel's item and monster lists begin with.
constexpr const char* kGameMasterItems[] = {"超级金创药", "超级魔法药", "普通盾牌", "黄铜头盔", "黄铜项链"};
constexpr const char* kGameMasterMonsters[] = {"鸡", "烈火鸡", "爆烈鸡", "羊", "烈火羊", "瘟羊"};

// Variables "#IF" reads and "#CHANGE" changes (besides ET1..ET40, which both know).
const std::set<std::string> kIfVariables = {"RND",   "HP",        "HPMAX", "MP",      "MPMAX", "DC",   "DCMAX", "MC",
                                            "MCMAX", "DF",        "DFMAX", "DCSPEED", "NB",    "ACC",  "LEVEL", "HEAVY",
                                            "MONEY", "GAMELEVEL", "MAPS",  "VIP",     "RPGIM", "RPGFZ"};
// Neither set contains the other: RND and MAPS can be read but not changed, while EX and XIHP can
// be changed but not read. Names are upper case because scripts are converted before they are
// looked up here.
const std::set<std::string> kChangeVariables = {
    "HP", "HPMAX", "MP",   "MPMAX", "DC",   "DCMAX", "MC", "MCMAX",   "DF",      "DFMAX",   "MF",    "MFMAX", "DCSPEED",
    "NB", "ACC",   "XIHP", "MABI",  "MBSP", "LEVEL", "EX", "SXPOINT", "SPPOINT", "BBLEVEL", "HEAVY", "MONEY"};

// Command words in the order the interpreter tests them; the first prefix that matches decides.
constexpr const char* kCommands[] = {
    "#IF",    "#B1",    "#B2",       "#B3",        "#B4",      "#B5",         "#B6",       "#BUY",     "#MOB",
    "#MONCK", "#UNNPC", "#ITEMCK",   "#CHANGE",    "#KILLNPC", "#KILLMONALL", "#WLEVELUP", "#KILLMON", "#GIVE",
    "#TAKE",  "#GOTO",  "#ELSE",     "#ENDIF",     "#ENDBUY",  "#MC5",        "#WUP",      "#SELL",    "#BANK",
    "#MOVE",  "#OVER",  "#GAMESTOP", "#GAMESTART", "#GAMEEND", "#BACKCITY",   "#GOMAP",    "#END",     "#LABEL"};

std::string N(int n) { return std::to_string(n); }

// Whether the game's image decoder reads these bytes.
bool GameDecodes(std::string_view bytes, std::string* why) {
  // The decoded picture is thrown away; only the verdict counts. On failure the reason is written
  // through `why`, which must therefore not be null.
  platform::Image image;
  if (platform::DecodeImage(bytes, image)) return true;
  *why = bytes.empty() ? "no bytes" : "the game's image decoder cannot read it";
  return false;
}

bool AllDigits(std::string_view s) {
  // Empty text is refused, so callers can pass what they tested straight to atoi or look at its
  // first character.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The n-th argument of a command line, split the way the interpreter splits it.
std::string Word(std::string_view line, int n) {
  // The added " !" gives the last real argument a blank behind it, which the loop needs to
  // recognise it. The "!" itself has no blank after it and so is never returned.
  std::string rest = std::string(line) + " !";
  const size_t first = rest.find(' ');
  rest = first == std::string::npos ? "" : rest.substr(first + 1);
  std::string current;
  while (n > 0) {
    const size_t blank = rest.find(' ');
    // With too few arguments the last one found is kept: for "#GIVE X" both n = 1 and n = 2 give
    // X. A command without arguments gives an empty string, and so does the gap between two blanks
    // in a row.
    if (blank == std::string::npos) break;
    current = platform::Trim(rest.substr(0, blank));
    rest = rest.substr(blank + 1);
    --n;
  }
  return current;
}

// One sub-map as read back from its file.
struct SubMap {
  std::string name;
  int width = 0, height = 0;
  // The layers of a cell, as the checks below use them: 0 is the floor, 1 the object, 2 the marker
  // (blocked, monster or NPC) and 3 the teleport.
  std::vector<realm::CellFields> cells;
  std::string script;
  std::string file;  // "map/NNSS.map"
  // Cells are stored column by column: with height 10, cell (2, 3) has index 12. Nothing is tested
  // here, so callers need Inside to be true first.
  const realm::CellFields& At(int x, int y) const { return cells[static_cast<size_t>(x - 1) * height + (y - 1)]; }
  bool Inside(int x, int y) const { return x >= 1 && y >= 1 && x <= width && y <= height; }
  // Line of cell (x, y) in the file: name, width and height come first, one cell per line.
  int CellLine(int x, int y) const { return 3 + (x - 1) * height + y; }
  int ScriptLine(int k) const { return 3 + width * height + k; }
};

// Takes the header and cells that ReadSubMapFile delivers and stores them in the caller's SubMap.
// It keeps only a reference, so that SubMap has to outlive it.
class CellCollector : public realm::SubMapCellSink {
 public:
  explicit CellCollector(SubMap& sub) : sub_(sub) {}
  void Header(const std::string& name, int width, int height) override {
    sub_.name = name;
    sub_.width = width;
    sub_.height = height;
    // Sizes the array before the first cell arrives; a cell that is never delivered keeps empty
    // layers.
    sub_.cells.assign(static_cast<size_t>(width) * height, realm::CellFields{});
  }
  void Cell(int x, int y, const realm::CellFields& layers) override {
    // A cell outside the size given in the header is dropped, since its index could lie outside
    // the array or hit another column.
    if (sub_.Inside(x, y)) sub_.cells[static_cast<size_t>(x - 1) * sub_.height + (y - 1)] = layers;
  }

 private:
  SubMap& sub_;
};

// Where a script comes from, for reports and for the cells its commands name.
struct ScriptSource {
  std::string file;
  std::string what;               // "NPC N杂货商 on 无名村" or "entry script"
  // When this is null, the tests that need the script's own cells (#MOB, #MOVE ME, #KILLNPC,
  // #UNNPC) are skipped.
  const SubMap* map = nullptr;    // the sub-map the script runs on, when known
  std::vector<int> line_of_part;  // file line of each line of the script text (0: use `first_line` + k)
  // Above 0 it is the file line of the script's first line, and reports point into the file. With
  // 0 a report carries the line within the script in its text instead.
  int first_line = 0;
};

// Holds the state of one check. The name sets, caches and file count are never reset, so an
// instance serves a single Run. Problems go to the caller's list, which is held by reference.
class Checker {
 public:
  Checker(fs::path root, ProblemList& problems) : root_(std::move(root)), p_(problems) {}

  int Run() {
    data_ = ReadGameData(root_, p_, files_);
    for (const ItemInfo& i : data_.items) item_names_.insert(i.name);
    // A name found in one of the three tables counts as known from here on; CheckMonsters reports
    // a monster that is absent from one of the others.
    for (const auto& table : data_.monsters)
      for (const MonsterInfo& m : table) monster_names_.insert(m.name);
    CheckStartupFiles();
    CheckOptionFiles();
    CheckItems();
    CheckMonsters();
    ReadMaps();
    CheckMaps();
    CheckNpcTable();
    CheckFixedTargets();
    CheckSounds();
    return files_;
  }

 private:
  // --- files -------------------------------------------------------------------------------

  std::optional<std::string> Read(const std::string& game_path) {
    const fs::path p = platform::ResolveGamePath(root_, game_path);
    std::string bytes;
    if (p.empty() || !platform::ReadWholeFile(p, bytes)) return std::nullopt;
    // Only a file that was read completely is counted, and one that two checks read counts twice.
    // An empty file still returns a value, so "missing" and "cannot be decoded" stay separate
    // reports.
    ++files_;
    return bytes;
  }

  bool Exists(const std::string& game_path) {
    const fs::path p = platform::ResolveGamePath(root_, game_path);
    // With the error code a failed lookup gives false instead of throwing.
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec);
  }

  void Add(const std::string& file, int line, const std::string& message) { p_.Add(file, line, message); }

  // A game path as the folder shows it: relative, '/' separated, in the letter case on disk.
  std::string Shown(const std::string& game_path) const { return ShownPath(root_, game_path); }

  // A loose image: present and decodable.
  void CheckImage(const std::string& path, const std::string& needed_by) {
    const auto bytes = Read(path);
    if (!bytes) {
      Add(Shown(path), 0, "missing (" + needed_by + ")");
      return;
    }
    std::string why;
    if (!GameDecodes(*bytes, &why)) Add(Shown(path), 0, "cannot be decoded: " + why + " (" + needed_by + ")");
  }

  // A pack kept in memory once it was asked for, with a verdict for each record tested so far. A
  // floor tile used on hundreds of cells is thus decoded once.
  struct Pack {
    bool present = false;
    std::string index, data;
    std::map<int, std::string> verdicts;  // record -> empty when fine, else why not
  };

  // Record `record` of pack `stem` (game path without extension): empty when it can be drawn.
  std::string PackRecordProblem(const std::string& stem, int record) {
    // Loads the pack at the first request. The key is the stem exactly as spelled, so callers
    // should write the same path the same way or the pack is loaded again.
    auto it = packs_.find(stem);
    if (it == packs_.end()) {
      Pack pack;
      const auto index = Read(stem + ".Mxx");
      const auto data = Read(stem + ".dat");
      pack.present = index && data;
      if (pack.present) {
        pack.index = *index;
        pack.data = *data;
      }
      // An absent pack is stored as well, so later requests answer at once without another look at
      // the disk.
      it = packs_.emplace(stem, std::move(pack)).first;
    }
    Pack& pack = it->second;
    if (!pack.present) return "the pack " + Shown(stem + ".dat") + " and its index are missing";
    const auto cached = pack.verdicts.find(record);
    if (cached != pack.verdicts.end()) return cached->second;
    std::string verdict;
    // The byte range is compared with the size of the .dat file before the record is cut out:
    // substr would silently shorten a range that runs past the end, and throws when the start lies
    // beyond it.
    const auto span = realm::ReadIndexRecord(pack.index, record);
    if (!span) {
      verdict = "record " + N(record) + " is out of range of " + Shown(stem + ".Mxx");
    } else if (span->end > pack.data.size()) {
      verdict = "record " + N(record) + " of " + Shown(stem + ".Mxx") + " ends past the end of the .dat file";
    } else {
      std::string why;
      if (!GameDecodes(std::string_view(pack.data).substr(span->start, span->Size()), &why))
        verdict = "record " + N(record) + " of " + Shown(stem + ".dat") + " cannot be decoded: " + why;
    }
    // Good records are remembered too, as an empty verdict.
    pack.verdicts[record] = verdict;
    return verdict;
  }

  // Records first..last of a pack, reporting the first bad one.
  void CheckPackRecords(const std::string& stem, int first, int last, const std::string& needed_by) {
    for (int r = first; r <= last; ++r) {
      const std::string why = PackRecordProblem(stem, r);
      if (!why.empty()) {
        Add(Shown(stem + ".Mxx"), 0, why + " (" + needed_by + ")");
        // Without this return a missing hero pack would be reported 280 times, once for each
        // frame.
        return;
      }
    }
  }

  void CheckOffsets(const std::string& path, int frames, const std::string& needed_by) {
    const auto bytes = Read(path);
    if (!bytes) {
      Add(Shown(path), 0, "missing (" + needed_by + ")");
      return;
    }
    const auto offsets = realm::ParseSpriteOffsets(*bytes, frames);
    // Frames count from 1 and index the parsed offsets directly; entry 0 is not looked at. The
    // first gap ends the check, so a file yields at most one report.
    for (int f = 1; f <= frames; ++f)
      if (!offsets[static_cast<size_t>(f)].present) {
        Add(Shown(path), 0, "has no offset for frame " + N(f) + " of " + N(frames) + " (" + needed_by + ")");
        return;
      }
  }

  void CheckSound(const std::string& name, const std::string& needed_by) {
    const std::string path = "Sound\\" + name;
    const auto bytes = Read(path);
    if (!bytes) {
      Add("Sound/" + name, 0, "missing sound (" + needed_by + ")");
      return;
    }
    std::string why;
    if (!ProbeWav(*bytes, &why)) Add("Sound/" + name, 0, "not a playable wave file: " + why);
  }

  // --- the files every game reads at start ----------------------------------------------------

  void CheckStartupFiles() {
    // Offset files are required for all 53 NPC images and all 119 monster pictures, whether this
    // world uses them or not. The picture packs that belong to them are tested elsewhere, for the
    // numbers that cells, tables or rules name.
    for (int i = 1; i <= kNpcImages; ++i)
      CheckOffsets("\\date\\NPC\\" + N(i) + ".zb", kNpcFrames, "read by the main menu");
    for (int i = 1; i <= kMonsterPictures; ++i)
      CheckOffsets("\\date\\Mon\\" + N(i) + ".zb", kMonsterFrames, "read by the main menu");
    CheckPackRecords("\\date\\Rpg\\Head", 1, kHeroFrames, "the hero's head layer");
    CheckOffsets("\\date\\Rpg\\Head.zb", kHeroFrames, "the hero's head layer");
    for (int n = 0; n <= 10; ++n)
      CheckImage("\\date\\Number\\" + N(n) + ".bmp", n == 10 ? "the word MISS" : "a damage digit");
    CheckPackRecords("\\date\\game", 1, 15, "titles, story, ending, menu and status pictures");
    CheckImage("\\date\\Mgc\\Tz.tga", "the set glow");
    CheckImage("\\date\\Mgc\\Sp.bmp", "the summon mark");
    CheckImage("\\date\\Mgc\\Lj.bmp", "the screen overlay");
    CheckImage("\\date\\Item\\1.bmp", "the floor buffer at start and gold icon 1");
    for (int k = 1; k <= 15; ++k) CheckImage("\\date\\mgc\\ico\\" + N(k) + ".bmp", "skill icon");
    for (int b : {1, 2, 3, 4, 5, 6, 7, 8, 9})
      for (int s : {1, 2}) CheckImage("\\date\\button\\bt" + N(b) + N(s) + ".dat", "panel button");
    // The last digit is the state, not part of the key: F12.dat is key F1 in state 2.
    for (int f = 1; f <= 8; ++f)
      for (int s : {1, 2}) CheckImage("\\DATE\\Button\\F" + N(f) + N(s) + ".dat", "function key picture");
    for (const char* name : {"level12.dat", "level22.dat", "level32.dat", "level2.dat", "level3.dat"})
      CheckImage(std::string("date\\button\\") + name, "difficulty button");
    for (const char* name : {"bkup.dat", "bkleft.dat", "bkright.dat", "bkdown2.dat", "bkdown1.dat"})
      CheckImage(std::string("date\\button\\") + name, "frame picture around the game screen");
    CheckImage("date\\button\\btmap.dat", "the minimap box's toggle");
    // The number of frames comes from the effect tables and not from the folder, so a missing last
    // frame is noticed.
    for (int kind = 1; kind <= 10; ++kind)
      for (int f = 1; f <= ScreenEffectFrames(kind); ++f)
        CheckImage("\\date\\mgc\\sp" + N(kind) + "\\" + N(f) + ".tga", "screen effect " + N(kind));
    for (const SpellEffectSet& set : SpellEffectSets()) {
      for (int f = 1; f <= set.frames; ++f)
        CheckImage("\\date\\mgc\\" + N(set.kind) + "\\" + N(f) + set.extension, "spell effect " + N(set.kind));
      if (set.has_offsets)
        CheckOffsets("\\date\\mgc\\" + N(set.kind) + "\\xy.txt", set.frames, "spell effect " + N(set.kind));
    }
    for (int n = 1; n <= 3; ++n)
      for (int f = 1; f <= 8; ++f) CheckImage("\\date\\Dead\\" + N(n) + "\\" + N(f) + ".tga", "death effect " + N(n));
    // Body forms that rules choose: no clothes, and the seven spirit shapes.
    for (int form : {0, 101, 102, 103, 104, 105, 106, 107})
      CheckBodyForm(form, form == 0 ? "the hero without clothes" : "spirit shape");
    // Only its presence is tested; the content of the page is not looked at.
    if (!Exists("\\Help\\help.htm")) Add("Help/help.htm", 0, "missing (the help page of the system panel)");
  }

  void CheckBodyForm(int form, const std::string& needed_by) {
    // Each form is tested once, and a problem names whoever asked first. Startup asks before the
    // item table does, so form 0 is reported as the hero without clothes even when a clothes row
    // uses it too.
    if (!checked_bodies_.insert(form).second) return;
    CheckPackRecords("\\date\\Rpg\\" + N(form), 1, kHeroFrames, needed_by);
    CheckOffsets("\\date\\Rpg\\" + N(form) + ".zb", kHeroFrames, needed_by);
  }

  void CheckWeaponForm(int form, const std::string& needed_by) {
    // Weapon forms have a set of their own because their numbers overlap with body forms: weapon 3
    // and body 3 are different packs.
    if (!checked_weapons_.insert(form).second) return;
    CheckPackRecords("\\date\\weapon\\" + N(form), 1, kHeroFrames, needed_by);
    CheckOffsets("\\date\\Weapon\\" + N(form) + ".zb", kHeroFrames, needed_by);
  }

  void CheckOptionFiles() {
    if (const auto cfg = Read("\\Config.cfg")) {
      // At least nine fields are needed; additional ones are accepted.
      const auto fields = platform::ReadAllFields(*cfg);
      if (fields.size() < 9)
        Add("Config.cfg", 1, "holds " + N(static_cast<int>(fields.size())) + " values, the options need 9");
    } else {
      Add("Config.cfg", 0, "missing (the options file)");
    }
    if (const auto vram = Read("\\DisplayMemory.cfg")) {
      const auto fields = platform::ReadAllFields(*vram);
      // The empty test has to come first, because fields[0] does not exist in a file without
      // fields.
      if (fields.empty() || (fields[0] != "1" && fields[0] != "2"))
        Add("DisplayMemory.cfg", 1, "the first field must be 1 or 2");
    } else {
      Add("DisplayMemory.cfg", 0, "missing (the display-memory setting)");
    }
  }

  // --- tables ---------------------------------------------------------------------------------

  void CheckItems() {
    // Filled while walking the rows, so the first row with a name passes and each later one is
    // reported at its own row.
    std::set<std::string> seen;
    for (const ItemInfo& i : data_.items) {
      const std::string where = "item " + i.name;
      if (!seen.insert(i.name).second)
        Add(data_.item_file, i.row, "item " + i.name + " appears twice; only the first row is ever read");
      if (i.name != realm::ScriptUpperCase(i.name))
        Add(data_.item_file, i.row,
            "item " + i.name + " has lower-case letters; scripts are upper-cased and never find it");
      if (i.pic1 > 0) CheckIcon(i.pic1, where);
      // The same choice as PlanArt in world_builder.cpp: type 20 counts with a positive Pic2, type
      // 12 with whatever Pic2 it has, 0 included. If the two drift apart, the check asks for
      // pictures the build does not draw.
      if (i.type == 20 && i.pic2 > 0) CheckWeaponForm(i.pic2, "weapon " + i.name);
      if (i.type == 12) CheckBodyForm(i.pic2, "clothes " + i.name);
    }
    for (const char* name : kRuleItems)
      if (!item_names_.count(name))
        Add(data_.item_file, 0, std::string("has no item ") + name + ", which a rule of the game uses");
  }

  void CheckIcon(int n, const std::string& needed_by) {
    // Items can share an icon; it is tested once, and a problem names the first item that needed
    // it.
    if (checked_icons_.insert(n).second) CheckImage("Date\\Item\\" + N(n) + ".bmp", needed_by);
  }

  void CheckMonsters() {
    // Pictures and sound stems are gathered over all three tables and tested after the loop, so a
    // monster listed in each table does not have its files read three times.
    std::set<int> pictures;
    std::set<std::string> stems;
    for (int d = 0; d < 3; ++d) {
      const std::string table = "table Mon" + N(d + 1) + ", ";
      for (const MonsterInfo& m : data_.monsters[d]) {
        const std::string where = table + "monster " + m.name;
        // A picture number out of range is reported here and kept out of the set, so it does not
        // bring a second report about a missing pack.
        if (m.pic < 1 || m.pic > kMonsterPictures)
          Add(data_.monster_file, m.row, where + ": picture " + N(m.pic) + " has no offsets (1..119)");
        else
          pictures.insert(m.pic);
        stems.insert(m.wav);
        if (m.type < 0 || m.type > 3)
          Add(data_.monster_file, m.row, where + ": death effect " + N(m.type) + " does not exist (0..3)");
        // What passes is 0, 3..7 and 9. Numbers outside 0..10 fail the range test, and 1, 2, 8 and
        // 10 are refused one by one; 0 meets none of these conditions.
        if (m.act_type < 0 || m.act_type > 10 || m.act_type == 8 || m.act_type == 1 || m.act_type == 2 ||
            m.act_type == 10)
          if (m.act_type != 0)
            Add(data_.monster_file, m.row,
                where + ": attack effect " + N(m.act_type) + " is not a cell effect for a hit (3..7 or 9)");
        if (m.dc_speed < 1) Add(data_.monster_file, m.row, where + ": DcSpeed must be 1 or more");
        if (m.step_speed < 1) Add(data_.monster_file, m.row, where + ": StepSpeed must be 1 or more");
        CheckDropList(m, where);
        // The monster's own table is in this loop as well and matches the row itself. A monster
        // listed in one table only therefore gives two reports, one for each of the others.
        for (int other = 0; other < 3; ++other) {
          const auto& t = data_.monsters[other];
          if (std::none_of(t.begin(), t.end(), [&](const MonsterInfo& x) { return x.name == m.name; }))
            Add(data_.monster_file, m.row,
                where + ": missing from table Mon" + N(other + 1) + ", so maps place nothing there");
        }
      }
    }
    for (int pic : pictures) CheckPackRecords("\\Date\\Mon\\" + N(pic), 1, kMonsterFrames, "monster picture " + N(pic));
    // Tested even when no table row uses picture 83. If one does, the stored verdicts answer and
    // nothing is decoded twice.
    CheckPackRecords("\\Date\\Mon\\83", 1, kMonsterFrames, "the summoned spirit");
    // Each stem stands for four files: a stem X needs X-1.wav to X-4.wav.
    for (const std::string& stem : stems)
      for (int k = 1; k <= 4; ++k) CheckSound(stem + "-" + N(k) + ".wav", "monster sound " + stem);
  }

  void CheckDropList(const MonsterInfo& m, const std::string& where) {
    // The list holds odds/name entries, each ended by a blank. In "10/A 20/B" the entry 10/A is
    // checked, then no blank is found after position 5 and 20/B is reported as never read.
    const std::string& list = m.items;
    size_t start = 0;
    while (start < list.size()) {
      const size_t blank = list.find(' ', start);
      if (blank == std::string::npos) {
        Add(data_.monster_file, m.row,
            where + ": the last drop '" + list.substr(start) + "' has no blank after it and is never read");
        return;
      }
      const std::string entry = list.substr(start, blank - start);
      start = blank + 1;
      // Two blanks in a row produce an empty entry, which is skipped without a report.
      if (entry.empty()) continue;
      const size_t slash = entry.find('/');
      // The part before the first slash must be a number, so "/A" and "x/A" are both refused.
      // Everything after that slash is the name.
      if (slash == std::string::npos || !AllDigits(entry.substr(0, slash))) {
        Add(data_.monster_file, m.row, where + ": drop '" + entry + "' is not odds/name");
        continue;
      }
      const std::string name = entry.substr(slash + 1);
      // Names that begin with 金币 need no row in the item table; the item test in CheckScript makes
      // the same exception.
      if (name.rfind("金币", 0) == 0) continue;
      if (!item_names_.count(name))
        Add(data_.monster_file, m.row, where + ": drops " + name + ", which is missing from table Item");
    }
  }

  // --- maps -----------------------------------------------------------------------------------

  void ReadMaps() {
    std::error_code ec;
    const fs::path folder = platform::ResolveGamePath(root_, "\\map");
    std::vector<int> numbers;
    // With the error code a missing folder yields no entries instead of an exception, and is then
    // reported as having no count files.
    for (const auto& e : fs::directory_iterator(folder, ec)) {
      const std::string name = e.path().filename().string();
      const size_t dot = name.find('.');
      // Minimaps such as 0101.dat lie in the same folder and pass this test too; the extension
      // below sorts them out.
      if (dot == std::string::npos || !AllDigits(name.substr(0, dot))) continue;
      std::string ext = name.substr(dot);
      // The cast to unsigned char is needed because tolower is undefined for negative values,
      // which bytes of non-ASCII names can have.
      std::transform(ext.begin(), ext.end(), ext.begin(),
                     [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
      if (ext == ".mxx") numbers.push_back(std::atoi(name.c_str()));
    }
    if (numbers.empty()) Add("map", 0, "no main map count files");
    // Directory entries come in no fixed order; sorting keeps the order of the reports the same
    // from run to run.
    std::sort(numbers.begin(), numbers.end());
    platform::ZipArchive archive;
    const fs::path vud = platform::ResolveGamePath(root_, "\\Vud.dll");
    const platform::ZipResult opened = archive.Open(vud);
    if (opened != platform::ZipResult::Ok) {
      Add("Vud.dll", 0, std::string("cannot be opened: ") + platform::ZipResultText(opened));
      // Without the archive there are no sub-maps at all, so maps_ stays empty and the NPC rows
      // and fixed targets are reported as well.
      return;
    }
    // The archive counts as one file; its members are not added to the count.
    ++files_;
    for (int n : numbers) {
      const std::string count_file = "map/" + N(n) + ".Mxx";
      const auto bytes = Read(realm::MapCountPath(n));
      // A missing count file and one without a readable number both end up as an empty count and
      // share the report below.
      const auto count = bytes ? realm::ReadSubMapCount(*bytes) : std::nullopt;
      if (!count || *count < 1 || *count > 30) {
        Add(count_file, 1, "the number of sub-maps must be 1..30");
        continue;
      }
      for (int s = 1; s <= *count; ++s) {
        const std::string member = realm::SubMapFileName(n, s);
        SubMap sub;
        sub.file = "map/" + member;
        std::string data;
        const platform::ZipResult r = archive.Read(member, data);
        if (r != platform::ZipResult::Ok) {
          Add("Vud.dll", 0,
              "member " + member + " (sub-map " + N(s) + " of " + count_file + "): " + platform::ZipResultText(r));
          continue;
        }
        CellCollector sink(sub);
        const realm::SubMapFileResult result = realm::ReadSubMapFile(data, sink);
        if (result.error != realm::MapFileError::None) {
          Add(sub.file, 0, realm::MapFileErrorText(result.error));
          // A sub-map that cannot be read is left out of maps_, so teleports that lead to it are
          // reported too. The loop goes on with the next one.
          continue;
        }
        if (result.script_cut) Add(sub.file, 0, "has more than 999 script lines; the rest is never read");
        sub.script = result.script;
        // Moved only after the last use of `sink`, which refers to `sub`. Pointers taken into
        // maps_ later stay valid, since a std::map does not move its elements when others are
        // added.
        maps_[n][s] = std::move(sub);
      }
    }
  }

  const SubMap* FindSubMap(int n, int s) const {
    // Looks up with find and never inserts: an entry created by accident would make a main map
    // that does not exist look present to TeleportProblem.
    const auto m = maps_.find(n);
    if (m == maps_.end()) return nullptr;
    const auto sub = m->second.find(s);
    return sub == m->second.end() ? nullptr : &sub->second;
  }

  // Why the hero cannot stand on a cell, or empty.
  std::string BlockedWhy(const SubMap& sub, int x, int y) const {
    // This test has to come first, because At does not check its arguments.
    if (!sub.Inside(x, y)) return "outside the sub-map (" + N(sub.width) + " x " + N(sub.height) + ")";
    const std::string& marker = sub.At(x, y)[2];
    if (marker == "0" || marker == "0-") return "blocked by the map";
    if (!marker.empty() && marker[0] == 'N') return "an NPC stands there";
    // A marker with an unknown monster name does not block the cell; CheckCells reports that name
    // on its own.
    if (!marker.empty() && marker[0] == 'M' && monster_names_.count(marker.substr(1))) return "a monster stands there";
    if (sub.At(x, y)[0].empty()) return "has no floor";
    return "";
  }

  // A teleport target "NNSS", x, y: empty when the hero can arrive there.
  std::string TeleportProblem(const std::string& nnss, int x, int y) const {
    // The split below relies on exactly four digits: "3601" becomes main map 36, sub-map 1.
    if (nnss.size() != 4 || !AllDigits(nnss)) return "the map code " + nnss + " is not four digits";
    const int n = std::atoi(nnss.substr(0, 2).c_str()), s = std::atoi(nnss.substr(2).c_str());
    if (!maps_.count(n)) return "main map " + N(n) + " does not exist";
    const SubMap* sub = FindSubMap(n, s);
    if (!sub) return "main map " + N(n) + " has no sub-map " + N(s);
    const std::string why = BlockedWhy(*sub, x, y);
    return why.empty() ? "" : "cell (" + N(x) + ", " + N(y) + ") of " + sub->name + " is " + why;
  }

  void CheckMaps() {
    for (const auto& [n, subs] : maps_)
      for (const auto& [s, sub] : subs) {
        CheckCells(sub);
        ScriptSource src;
        src.file = sub.file;
        src.what = "entry script";
        src.map = &sub;
        // The script is part of the .map file, so its problems can be reported at their real line
        // there.
        src.first_line = sub.ScriptLine(1);
        CheckScript(sub.script, src);
        CheckMinimap(realm::MinimapPicturePath(n, s), sub);
      }
  }

  // The minimap is optional; when there is one it shows 5 x 5 pixels per cell.
  void CheckMinimap(const std::string& path, const SubMap& sub) {
    // Exists comes before Read so that a sub-map without a minimap passes silently.
    if (!Exists(path)) return;
    const auto bytes = Read(path);
    platform::Image image;
    if (!bytes || !platform::DecodeImage(*bytes, image)) {
      Add(Shown(path), 0, "the minimap of " + sub.name + " cannot be decoded");
      return;
    }
    // A sub-map of 30 x 20 cells needs a picture of 150 x 100 pixels.
    if (image.width != 5 * sub.width || image.height != 5 * sub.height)
      Add(Shown(path), 0,
          "the minimap of " + sub.name + " is " + N(image.width) + " x " + N(image.height) +
              " pixels, the sub-map needs " + N(5 * sub.width) + " x " + N(5 * sub.height));
  }

  void CheckCells(const SubMap& sub) {
    int monsters = 0;
    for (int x = 1; x <= sub.width; ++x)
      for (int y = 1; y <= sub.height; ++y) {
        const realm::CellFields& c = sub.At(x, y);
        const int line = sub.CellLine(x, y);
        const std::string at = "cell (" + N(x) + ", " + N(y) + "): ";
        if (!c[0].empty()) {
          // Zero, negative and fractional values are refused: 12.5 no longer equals itself after
          // the cast to 12. Only a whole number above 0 goes on as a record number of the floor
          // pack.
          const double v = platform::Val(c[0]);
          if (v <= 0 || v != static_cast<int>(v))
            Add(sub.file, line, at + "floor '" + c[0] + "' is not a tile number");
          else if (const std::string why = PackRecordProblem("\\date\\floor", static_cast<int>(v)); !why.empty())
            Add(sub.file, line, at + why);
        }
        if (!c[1].empty()) {
          // The first digit picks the pack and the rest the record: "20015" is record 15 of pack
          // 2. The length is tested first, so the first character can be read.
          if (c[1].size() != 5 || !AllDigits(c[1]) || c[1][0] < '1' || c[1][0] > '4') {
            Add(sub.file, line, at + "object '" + c[1] + "' is not a pack digit 1..4 and a four-digit number");
          } else if (const std::string why =
                         PackRecordProblem("\\date\\fj\\" + c[1].substr(0, 1), std::atoi(c[1].c_str() + 1));
                     !why.empty()) {
            Add(sub.file, line, at + why);
          }
        }
        const std::string& marker = c[2];
        if (!marker.empty() && marker[0] == 'M') {
          // Markers are counted before the name is looked up, so unknown ones count towards the
          // limit of 300 too.
          ++monsters;
          if (!monster_names_.count(marker.substr(1)))
            Add(sub.file, line, at + "unknown monster '" + marker.substr(1) + "'");
        } else if (!marker.empty() && marker[0] == 'N') {
          CheckNpcMarker(sub, marker, line, at);
        }
        if (!c[3].empty()) {
          // Four digits each for map code, x and y: "020100410013" leads to map 0201, cell (41,
          // 13).
          if (c[3].size() != 12 || !AllDigits(c[3])) {
            Add(sub.file, line, at + "teleport '" + c[3] + "' is not twelve digits");
          } else {
            // The start of a teleport and its target are tested separately, so one cell can give
            // both reports.
            if (marker == "0" || marker == "0-" || (!marker.empty() && marker[0] == 'N'))
              Add(sub.file, line, at + "teleport on a cell the hero cannot step on");
            const std::string why = TeleportProblem(c[3].substr(0, 4), std::atoi(c[3].substr(4, 4).c_str()),
                                                    std::atoi(c[3].substr(8, 4).c_str()));
            if (!why.empty()) Add(sub.file, line, at + "teleport to " + c[3] + ": " + why);
          }
        }
      }
    if (monsters > 300) Add(sub.file, 0, N(monsters) + " monster markers; only 300 are placed");
  }

  void CheckNpcMarker(const SubMap& sub, const std::string& marker, int line, const std::string& at) {
    // The last four characters are a frame digit and an image: "N杂货商1012" means frame 1, image 12
    // and the code N杂货商. The minimum of six characters leaves room for the N and at least one more
    // character of the code.
    const std::string code_part = platform::Right(marker, 4);
    if (platform::CharCount(marker) < 6 || !AllDigits(code_part) || code_part[0] == '0') {
      Add(sub.file, line, at + "NPC entry '" + marker + "' must end in a frame digit 1..9 and a three-digit image");
      return;
    }
    const int frame = code_part[0] - '0';
    const int image = std::atoi(code_part.c_str() + 1);
    if (image < 1 || image > kNpcImages) {
      Add(sub.file, line, at + "NPC image " + N(image) + " has no offsets (1..53)");
    } else if (frame + 3 > kNpcFrames) {
      Add(sub.file, line, at + "NPC frames " + N(frame) + ".." + N(frame + 3) + " go past frame 12");
    } else {
      // Four frames are used, beginning at the digit, so 9 takes frames 9..12 and just fits. The
      // first bad one ends the loop, which keeps it to one report for each marker.
      for (int f = frame; f <= frame + 3; ++f)
        if (const std::string why = PackRecordProblem("\\date\\NPC\\" + N(image), f); !why.empty()) {
          Add(sub.file, line, at + why);
          break;
        }
    }
    // The code without its four digits is looked up together with the sub-map's name, so the same
    // NPC on two maps needs a row for each.
    const std::string code = platform::Left(marker, platform::CharCount(marker) - 4);
    const bool has_row = std::any_of(data_.npcs.begin(), data_.npcs.end(),
                                     [&](const NpcInfo& r) { return r.code == code && r.map == sub.name; });
    if (!has_row) Add(sub.file, line, at + "NPC " + code + " has no script for map " + sub.name + " in table NPC");
    // Recorded even when the row is missing, for CheckNpcTable to match against. The line break
    // keeps the parts apart: without it code NA on map BC and code NAB on map C would give the
    // same key.
    npc_markers_.insert(code + "\n" + sub.name);
  }

  void CheckNpcTable() {
    std::set<std::string> map_names;
    for (const auto& [n, subs] : maps_)
      for (const auto& [s, sub] : subs) map_names.insert(sub.name);
    for (const NpcInfo& r : data_.npcs) {
      const std::string where = "NPC " + r.code + " on " + r.map;
      if (!map_names.count(r.map))
        Add(data_.npc_file, r.row, where + ": no sub-map has that name");
      else if (!npc_markers_.count(r.code + "\n" + r.map))
        Add(data_.npc_file, r.row, where + ": no such NPC stands on that map");
      // If several sub-maps share the name, the script is checked against the first in main map
      // and sub-map order. It stays null when none has it, and the script is still checked as far
      // as possible without cells.
      const SubMap* on = nullptr;
      for (const auto& [n, subs] : maps_)
        for (const auto& [s, sub] : subs)
          if (sub.name == r.map && !on) on = &sub;
      ScriptSource src;
      src.file = data_.npc_file;
      src.what = where + ", script line";
      src.map = on;
      // The script is stored inside a table row, so there is no file line to count from; reports
      // give the line within the script.
      src.first_line = 0;
      CheckScript(r.script, src);
    }
  }

  // --- scripts ----------------------------------------------------------------------------------

  void CheckScript(const std::string& text, const ScriptSource& src) {
    // Split as the interpreter does: CR LF and "@" end lines, upper case, empty and ";" lines dropped.
    struct Line {
      std::string text;
      int number;  // 1-based line of the script as stored
    };
    std::vector<Line> lines;
    // Grows only at CR LF. Commands separated by "@" share one stored line and are reported with
    // the same number.
    int stored = 1;
    std::string current;
    const std::string upper = realm::ScriptUpperCase(text);
    // Runs one step past the last character, so that a final line without CR LF is still added.
    for (size_t i = 0; i <= upper.size(); ++i) {
      const bool end = i == upper.size();
      const bool crlf = !end && upper[i] == '\r' && i + 1 < upper.size() && upper[i + 1] == '\n';
      if (end || crlf || upper[i] == '@') {
        // Dropped lines are still counted in `stored`, so the numbers keep matching the stored
        // script.
        if (!current.empty() && current[0] != ';') lines.push_back({current, stored});
        current.clear();
        if (crlf) {
          // Steps over the LF of the pair, which would otherwise begin the next line.
          ++i;
          ++stored;
        }
        continue;
      }
      current.push_back(upper[i]);
    }
    // Gathered before the first command is tested, so jumps to a label further down are found.
    std::set<std::string> labels;
    for (const Line& l : lines)
      if (l.text.rfind("#LABEL ", 0) == 0) labels.insert(l.text.substr(7));
    auto report = [&](const Line& l, const std::string& message) {
      if (src.first_line > 0)
        Add(src.file, src.first_line + l.number - 1, src.what + ": " + message);
      else
        Add(src.file, 0, src.what + " " + N(l.number) + ": " + message);
    };
    auto item = [&](const Line& l, const std::string& name, const char* command) {
      std::string n = name;
      // A leading "?" is not part of the item's name and is removed before the lookup.
      if (!n.empty() && n[0] == '?') n = n.substr(1);
      if (n.rfind("金币", 0) == 0) return;
      if (!item_names_.count(n)) report(l, std::string(command) + " names " + n + ", which is missing from table Item");
    };
    auto target = [&](const Line& l, const std::string& label) {
      // OVER is accepted as a target without a label line of its own.
      if (label != "OVER" && !labels.count(label)) report(l, "no line '#LABEL " + label + "' to jump to");
    };
    auto op = [&](const Line& l, const std::string& o, const std::string& allowed) {
      // The length test is needed because find looks for a substring: an empty operator or "<>"
      // occurs in "<>=" and would otherwise pass.
      if (o.size() != 1 || allowed.find(o) == std::string::npos)
        report(l, "operator '" + o + "' is none of " + allowed);
    };
    // Lines that do not begin with # are item names between #BUY and #ENDBUY and are skipped
    // elsewhere, so this has to carry over from one line to the next.
    bool in_buy = false;
    for (const Line& l : lines) {
      const std::string& t = l.text;
      if (t[0] != '#') {
        if (in_buy) item(l, t, "the shop list");
        continue;
      }
      const char* command = nullptr;
      // The first prefix decides, so longer words must stand before shorter ones in kCommands:
      // #KILLMONALL before #KILLMON, #ENDIF before #END. By the same rule "#GOTOX" is treated as
      // #GOTO.
      for (const char* c : kCommands)
        if (t.rfind(c, 0) == 0) {
          command = c;
          break;
        }
      if (!command) {
        report(l, "unknown command '" + t + "' does nothing");
        continue;
      }
      const std::string cmd = command;
      // The length of three limits the button branch to #B1..#B6 and keeps #BANK and #BACKCITY out
      // of it. A button's label is its second argument; with only one argument, that one is taken.
      if (cmd == "#BUY")
        in_buy = true;
      else if (cmd == "#ENDBUY")
        in_buy = false;
      else if (cmd.rfind("#B", 0) == 0 && cmd.size() == 3)
        target(l, Word(t, 2).empty() ? Word(t, 1) : Word(t, 2));
      else if (cmd == "#GOTO")
        target(l, Word(t, 1));
      else if (cmd == "#GIVE" || cmd == "#TAKE")
        item(l, Word(t, 1), command);
      else if (cmd == "#ITEMCK") {
        item(l, Word(t, 1), command);
        op(l, Word(t, 2), "<>=");
      } else if (cmd == "#MONCK" || cmd == "#MOB") {
        if (!monster_names_.count(Word(t, 1))) report(l, cmd + " names an unknown monster '" + Word(t, 1) + "'");
        // #MONCK compares, so its second argument is an operator. For #MOB the second and third
        // are the cell, which only has to lie inside the sub-map.
        if (cmd == "#MONCK") op(l, Word(t, 2), "<>=");
        if (cmd == "#MOB" && src.map && !src.map->Inside(std::atoi(Word(t, 2).c_str()), std::atoi(Word(t, 3).c_str())))
          report(l, "#MOB places its monster outside " + src.map->name);
      } else if (cmd == "#IF") {
        // Besides the listed names ET1..ET40 are known: ET40 passes, while ET, ET0 and ET41 are
        // reported.
        const std::string var = Word(t, 1);
        const bool known =
            kIfVariables.count(var) || (var.rfind("ET", 0) == 0 && AllDigits(var.substr(2)) &&
                                        std::atoi(var.c_str() + 2) >= 1 && std::atoi(var.c_str() + 2) <= 40);
        if (!known) report(l, "#IF cannot read '" + var + "' (it reads as -1)");
        op(l, Word(t, 2), "<>=");
      } else if (cmd == "#CHANGE") {
        const std::string var = Word(t, 1);
        const bool known =
            kChangeVariables.count(var) || (var.rfind("ET", 0) == 0 && AllDigits(var.substr(2)) &&
                                            std::atoi(var.c_str() + 2) >= 1 && std::atoi(var.c_str() + 2) <= 40);
        if (!known) report(l, "#CHANGE cannot change '" + var + "'");
        // Changing uses set, add and subtract, not the comparisons that #IF and #ITEMCK take.
        op(l, Word(t, 2), "=+-");
      } else if (cmd == "#MOVE") {
        const std::string code = Word(t, 1);
        const int x = static_cast<int>(platform::Val(Word(t, 2))), y = static_cast<int>(platform::Val(Word(t, 3)));
        // ME stays on the script's own sub-map and is tested only when that is known. Any other
        // first argument must be a four-digit map code, tested in the same way as a teleport cell.
        if (code.rfind("ME", 0) == 0) {
          if (src.map && !BlockedWhy(*src.map, x, y).empty())
            report(l, "#MOVE ME to (" + N(x) + ", " + N(y) + "): " + BlockedWhy(*src.map, x, y));
        } else if (const std::string why = TeleportProblem(code, x, y); !why.empty()) {
          report(l, "#MOVE to " + code + " " + N(x) + " " + N(y) + ": " + why);
        }
      } else if (cmd == "#KILLNPC" || cmd == "#UNNPC") {
        const int x = std::atoi(Word(t, 1).c_str()), y = std::atoi(Word(t, 2).c_str());
        // Inside has to be tested before At, because the script may name any numbers.
        if (src.map && (!src.map->Inside(x, y) || src.map->At(x, y)[2].empty()))
          report(l, cmd + " names cell (" + N(x) + ", " + N(y) + "), which holds no NPC");
      }
    }
  }

  void CheckFixedTargets() {
    // These targets are part of the game's own rules, so there is no source line to name and a
    // problem is filed under the map folder.
    for (const FixedTarget& t : kFixedTargets)
      if (const std::string why = TeleportProblem(t.nnss, t.x, t.y); !why.empty())
        Add("map", 0, std::string(t.what) + " (" + t.nnss + " " + N(t.x) + " " + N(t.y) + "): " + why);
    for (const char* name : kGameMasterItems)
      if (!item_names_.count(name))
        Add(data_.item_file, 0, std::string("has no item ") + name + ", which the game-master panel offers");
    for (const char* name : kGameMasterMonsters)
      if (!monster_names_.count(name))
        Add(data_.monster_file, 0, std::string("has no monster ") + name + ", which the game-master panel offers");
  }

  // --- sounds ---------------------------------------------------------------------------------

  void CheckSounds() {
    // No table names these sounds, so they are listed here; the monsters' own sounds are tested in
    // CheckMonsters.
    for (const char* name : kEventSounds) CheckSound(name, "a game event");
  }

  fs::path root_;
  ProblemList& p_;
  int files_ = 0;
  GameData data_;
  // The keys in npc_markers_ are an NPC code, a line break and a sub-map name.
  std::set<std::string> item_names_, monster_names_, npc_markers_;
  std::set<int> checked_bodies_, checked_weapons_, checked_icons_;
  // Whole packs stay in memory until the Checker is destroyed.
  std::map<std::string, Pack> packs_;
  // Main map number, then sub-map number. ReadMaps fills it and nothing changes it afterwards,
  // which the pointers in ScriptSource rely on.
  std::map<int, std::map<int, SubMap>> maps_;
};

}  // namespace

// Returns how many files were read, not whether the folder passed; callers look at `problems` for
// that.
int CheckWorld(const std::filesystem::path& folder, ProblemList& problems) {
  Checker checker(folder, problems);
  return checker.Run();
}

}  // namespace worldgen
