/*
 * Holds the fixed names the game-master panel offers and turns a chosen name into command text.
 * Items and monsters are plain name lists, while stats and places are tables that pair a name with
 * the start of a command or a whole one. The callers get spans and views into constant data, so
 * nothing is copied or freed and the results stay valid for the whole run. Lookups need the exact
 * name, and other text gives an empty optional.
 */
#include "gm/cheat_lists.h"

#include <array>

namespace realm {

namespace {

// The order here is the order in the panel's drop-down list. An entry is used as the item name in
// a "#give" command, so its spelling must match the item's name exactly.
constexpr std::string_view kItems[] = {
    "超级金创药", "超级魔法药", "普通盾牌",   "黄铜头盔",   "黄铜项链",   "金创药小",   "金创药中",     "金创药大",
    "魔法药小",   "魔法药中",   "魔法药大",   "强效金创药", "强效魔法药", "绝强金创药", "绝强魔法药",   "天仙玉露",
    "凝神玉露",   "酒花玉露",   "神水",       "自然之源",   "热血之源",   "自然震怒",   "热血震怒",     "蟾酥",
    "金创药小包", "金创药中包", "金创药大包", "魔法药小包", "魔法药中包", "魔法药大包", "绝强金创药包", "绝强魔法药包",
    "天仙玉露包", "回城卷包",   "回城卷",     "解毒药",     "隐身药水",   "祝福油",     "战神油",       "蜘蛛油",
    "蝙蝠之灵",   "鸡之灵",     "恶蛆之灵",   "骷髅之灵",   "卫士之灵",   "教主之灵",   "血魔之灵",     "铁矿石",
    "镇墓玉石",   "木剑",       "短剑",       "铁剑",       "青铜斧",     "炼狱",       "屠龙刀",       "雷电剑",
    "桃木剑",     "银蛇",       "无极棍",     "海魂",       "偃月",       "骨玉权杖",   "布衣",         "轻型盔甲",
    "中型盔甲",   "战神盔甲",   "灵魂战衣",   "魔法长袍",   "骷髅头盔",   "道士头盔",   "魔法头盔",     "白金项链",
    "灯笼项链",   "魔法项链",   "铁手镯",     "死神手套",   "道士手镯",   "魔法手镯",   "铁戒指",       "骷髅戒指",
    "珍珠戒指",   "红宝石戒指", "麻痹戒指",   "吸血戒指",   "毒蛇戒指",   "幸运戒指",   "护身戒指",     "布鞋",
    "皮靴",       "战靴",       "法靴",       "铁盾",       "道盾",       "法盾",       "快攻护腕",     "剧毒头盔",
    "剧毒项链",   "剧毒手镯",   "剧毒戒指",   "魔血头盔",   "魔血项链",   "魔血手镯",   "魔血戒指",     "圣战头盔",
    "圣战项链",   "圣战手镯",   "圣战戒指",   "法神头盔",   "法神项链",   "法神手镯",   "法神戒指",     "狂战头盔",
    "狂战项链",   "狂战手镯",   "狂战戒指",   "圣尊头盔",   "圣尊项链",   "圣尊手镯",   "圣尊戒指",     "魔神头盔",
    "魔神项链",   "魔神手镯",   "魔神戒指",   "死神头盔",   "死神项链",   "死神手镯",   "死神戒指",     "皇族头盔",
    "皇族项链",   "皇族手镯",   "皇族戒指",   "精忠头盔",   "精忠项链",   "精忠手镯",   "精忠戒指",     "魔术头盔",
    "魔术项链",   "魔术手镯",   "魔术戒指",
};

// The chosen entry goes unchanged into a "#mob" command as the kind name, so the spelling matters
// here too.
constexpr std::string_view kMonsters[] = {
    "鸡",   "烈火鸡", "爆烈鸡",   "羊",   "烈火羊", "瘟羊",   "鹿",   "野猪",   "黑野猪", "狼",
    "蛇",   "骷髅",   "骷髅弓手", "僵尸", "腐尸",   "洞蛆",   "蝙蝠", "蜘蛛",   "毒蜘蛛", "蝎子",
    "幽灵", "半兽人", "卫士",     "教主", "血魔",   "魔蝙蝠", "金魔", "牛头怪", "牛魔王",
};

// One table row: `key` is the text shown or typed, `line` the command text it stands for. For
// stats the line is a prefix that still needs an amount; for places it is complete.
struct Pair {
  std::string_view key;
  std::string_view line;
};

// "攻击上限" is understood but not offered: the list leaves it out.
constexpr Pair kStats[] = {
    {"HP上限", "#change hpmax = "},   {"MP上限", "#change mpmax = "},   {"攻击上限", "#change dcmax = "},
    {"魔法上限", "#change mcmax = "}, {"防御上限", "#change dfmax = "}, {"魔防上限", "#change mfmax = "},
    {"等级", "#change level = "},     {"属性点", "#change sxpoint = "}, {"技能点", "#change sppoint = "},
    {"钱", "#change money = "},
};

// Each name must also be a key of kStats, or choosing it would change nothing. A stat added to the
// table is offered only when it is added here as well.
constexpr std::string_view kStatNames[] = {"HP上限", "MP上限", "魔法上限", "防御上限", "魔防上限",
                                           "等级",   "属性点", "技能点",   "钱"};

// The four digits are map and submap, two each, followed by the cell: "#move 0201 41 13" is map 2,
// submap 1, cell (41, 13).
constexpr Pair kPlaces[] = {
    {"无名村", "#move 0101 27 31"},   {"镇安村", "#move 0201 41 13"},   {"齐扬城", "#move 0301 23 73"},
    {"神秘家园", "#move 1201 47 34"}, {"小鱼村", "#move 3301 24 70"},   {"新月村", "#move 3501 59 51"},
    {"野猪洞", "#move 0401 175 178"}, {"蜘蛛洞", "#move 0701 124 29"},  {"修魔洞", "#move 0801 19 28"},
    {"罗魔洞", "#move 1401 25 30"},   {"扎克圣地", "#move 1301 84 91"}, {"魔窟", "#move 0601 170 33"},
    {"牛魔洞", "#move 3601 30 30"},   {"古墓", "#move 0501 25 177"},
};

// Copies the keys out of kPlaces at compile time, so the offered names and the lookup table cannot
// drift apart. The array size follows the table, and a new place needs only its row there.
constexpr std::array<std::string_view, std::size(kPlaces)> PlaceNames() {
  std::array<std::string_view, std::size(kPlaces)> names{};
  for (size_t i = 0; i < names.size(); ++i) names[i] = kPlaces[i].key;
  return names;
}
// Kept as a named constant at namespace scope because CheatPlaceNames returns a span over it; a
// span over a temporary array would dangle.
constexpr auto kPlaceNames = PlaceNames();

// Scans from the top and returns the first row whose key is equal. N is deduced from the table, so
// both tables share this code whatever their length.
template <size_t N>
std::optional<std::string_view> Lookup(const Pair (&table)[N], std::string_view key) {
  for (const Pair& p : table)
    if (p.key == key) return p.line;
  return std::nullopt;
}

}  // namespace

std::span<const std::string_view> CheatItemNames() { return kItems; }
std::span<const std::string_view> CheatMonsterNames() { return kMonsters; }
std::span<const std::string_view> CheatStatNames() { return kStatNames; }
std::span<const std::string_view> CheatPlaceNames() { return kPlaceNames; }

std::optional<std::string_view> CheatStatPrefix(std::string_view stat) { return Lookup(kStats, stat); }
std::optional<std::string_view> CheatPlaceLine(std::string_view place) { return Lookup(kPlaces, place); }

}  // namespace realm
