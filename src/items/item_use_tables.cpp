/*
 * Answers name questions for item use from three constant tables, searched front to back with
 * exact matches. A miss gives an empty view, nullptr or 0, so a caller can test the result
 * directly. Results refer to static data and stay valid for the whole run.
 */
#include "items/item_use_tables.h"

#include <array>
#include <utility>

namespace realm {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kPacks{{
    {"金创药小包", "#give 金创药小 6"},
    {"金创药中包", "#give 金创药中 6"},
    {"金创药大包", "#give 金创药大 6"},
    {"超级金创药", "#give 强效金创药 6"},
    {"魔法药小包", "#give 魔法药小 6"},
    {"魔法药中包", "#give 魔法药中 6"},
    {"魔法药大包", "#give 魔法药大 6"},
    {"超级魔法药", "#give 强效魔法药 6"},
    {"绝强金创药包", "#give 绝强金创药 6"},
    {"绝强魔法药包", "#give 绝强魔法药 6"},
    {"天仙玉露包", "#give 天仙玉露 6"},
    {"回城卷包", "#give 回城卷 6"},
}};

constexpr std::array<std::pair<std::string_view, OilKind>, 3> kOils{{
    {"祝福油",
     {&ItemRecord::Luck, &PlayerCharacter::Luck, "你的武器被祝福了", "你使用了祝福油，没有什么效果。",
      "你的武器幸运衰减"}},
    {"战神油",
     {&ItemRecord::MaBi, &PlayerCharacter::MaBi, "你的武器麻痹效果增强", "你使用了战神油，没有什么效果。",
      "你的武器痹效果衰减"}},
    {"蜘蛛油",
     {&ItemRecord::zd, &PlayerCharacter::zd, "你的武器中毒效果增强", "你使用了蜘蛛油，没有什么效果。",
      "你的武器中毒果衰减"}},
}};

// The order carries meaning, because the position plus one is the shape number: 鸡之灵 at index 1
// gives 2. Reordering the names would change the shapes.
constexpr std::array<std::string_view, 7> kSpirits{"蝙蝠之灵", "鸡之灵",   "恶蛆之灵", "骷髅之灵",
                                                   "卫士之灵", "教主之灵", "血魔之灵"};

}  // namespace

std::string_view PackCommand(std::string_view name) {
  for (const auto& [pack, command] : kPacks) {
    if (pack == name) return command;
  }
  return {};
}

// Wider than the pack table: an unlisted name ending in 包 passes here, yet PackCommand returns an
// empty line for it.
bool LooksLikePack(std::string_view name) {
  return name.ends_with("包") || name == "超级金创药" || name == "超级魔法药";
}

const OilKind* FindOil(std::string_view name) {
  for (const auto& [oil, kind] : kOils) {
    if (oil == name) return &kind;
  }
  return nullptr;
}

int SpiritShape(std::string_view name) {
  for (size_t i = 0; i < kSpirits.size(); ++i) {
    if (kSpirits[i] == name) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace realm
