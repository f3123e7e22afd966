/*
 * Pulls a hero's or an item's numbers back into range and mends an item's texts. Two tables of
 * member pointers drive most of the clamping, so a field neither listed there nor handled by name
 * below passes unchecked. Hold changes a value in place and tells whether it had to; the hero path
 * turns those answers into words for the player, the item path into one flag.
 */
#include "items/value_limits.h"

#include <algorithm>

#include "platform/text.h"

namespace realm {

namespace {

struct HeroValue {
  int32_t PlayerCharacter::*field;
  const char* word;  // what the player is told was corrected
};

constexpr const char* kValuesWord = "角色属性";
constexpr const char* kGoldWord = "金钱";
constexpr const char* kPointsWord = "升级点数";

// Many rows share a word: HP and Mp both out of range still give one entry, through Note. Level is
// not a row because its range differs.
constexpr HeroValue kHeroValues[] = {
    {&PlayerCharacter::HP, kValuesWord},         {&PlayerCharacter::HpMax, kValuesWord},
    {&PlayerCharacter::Mp, kValuesWord},         {&PlayerCharacter::MpMax, kValuesWord},
    {&PlayerCharacter::Dc, kValuesWord},         {&PlayerCharacter::DcMax, kValuesWord},
    {&PlayerCharacter::Mc, kValuesWord},         {&PlayerCharacter::McMax, kValuesWord},
    {&PlayerCharacter::Df, kValuesWord},         {&PlayerCharacter::DfMax, kValuesWord},
    {&PlayerCharacter::Mf, kValuesWord},         {&PlayerCharacter::MfMax, kValuesWord},
    {&PlayerCharacter::Nb, kValuesWord},         {&PlayerCharacter::Acc, kValuesWord},
    {&PlayerCharacter::DcSpeed, kValuesWord},    {&PlayerCharacter::XiHP, kValuesWord},
    {&PlayerCharacter::MaBi, kValuesWord},       {&PlayerCharacter::zd, kValuesWord},
    {&PlayerCharacter::Luck, kValuesWord},       {&PlayerCharacter::Heavy, kValuesWord},
    {&PlayerCharacter::SP, kValuesWord},         {&PlayerCharacter::Ex, "经验"},
    {&PlayerCharacter::Money, kGoldWord},        {&PlayerCharacter::Bank, kGoldWord},
    {&PlayerCharacter::LevelPoint, kPointsWord}, {&PlayerCharacter::SpPoint, kPointsWord},
};

constexpr int32_t ItemRecord::*kItemNumbers[] = {
    &ItemRecord::Type,    &ItemRecord::Pic1,    &ItemRecord::Pic2,    &ItemRecord::Hp,    &ItemRecord::Mp,
    &ItemRecord::Dc,      &ItemRecord::DcMax,   &ItemRecord::DcSpeed, &ItemRecord::Mc,    &ItemRecord::McMax,
    &ItemRecord::Df,      &ItemRecord::DfMax,   &ItemRecord::Mf,      &ItemRecord::MfMax, &ItemRecord::Nb,
    &ItemRecord::Acc,     &ItemRecord::Weight,  &ItemRecord::XiHP,    &ItemRecord::MaBi,  &ItemRecord::Luck,
    &ItemRecord::zd,      &ItemRecord::dzlevel, &ItemRecord::Money,   &ItemRecord::NdDc,  &ItemRecord::NdMc,
    &ItemRecord::NdLevel, &ItemRecord::SP,      &ItemRecord::JP,      &ItemRecord::Ex,
};

// Holds `value` to low..high; true when it had to.
bool Hold(int32_t& value, int32_t low, int32_t high) {
  const int32_t held = std::clamp(value, low, high);
  if (held == value) return false;
  value = held;
  return true;
}

void Note(std::vector<std::string>& words, const char* word) {
  // Compares the text, not the pointers, so equal words from different literals also count as one.
  if (std::find(words.begin(), words.end(), word) == words.end()) words.emplace_back(word);
}

}  // namespace

void ClampLevel(PlayerCharacter& hero) { hero.Level = std::clamp<int32_t>(hero.Level, 0, kMaxLevel); }

std::vector<std::string> ClampHeroValues(PlayerCharacter& hero) {
  std::vector<std::string> changed;
  if (Hold(hero.Level, 0, kMaxLevel)) Note(changed, "等级");
  for (const HeroValue& v : kHeroValues) {
    if (Hold(hero.*v.field, -kMaxOutsideValue, kMaxOutsideValue)) Note(changed, v.word);
  }
  // Taken by reference, so the held value lands in the record itself.
  for (int32_t& flag : hero.EventFlags) {
    if (Hold(flag, -kMaxOutsideValue, kMaxOutsideValue)) Note(changed, "剧情进度");
  }
  return changed;
}

bool ClampItemValues(ItemRecord& item) {
  if (item.IsEmpty()) return false;
  bool changed = false;
  for (int32_t ItemRecord::*field : kItemNumbers) changed |= Hold(item.*field, -kMaxOutsideValue, kMaxOutsideValue);
  // A second, narrower pass over two fields the table already held: Money of -5 passes the wide
  // range and becomes -1 here. `|=` does not short-circuit, so each Hold runs even when `changed`
  // is already true.
  changed |= Hold(item.Money, kUnsellableItemMoney, kMaxOutsideValue);
  changed |= Hold(item.Weight, 0, kMaxOutsideValue);
  return changed;
}

bool RepairItemTexts(ItemRecord& item) {
  // Two well-formed texts end it here, so the name is trimmed only when one of the two needs
  // repair.
  if (platform::IsUtf8(item.Name) && platform::IsUtf8(item.Type2)) return false;
  item.Name = platform::Trim(platform::RepairedText(item.Name));
  item.Type2 = platform::RepairedText(item.Type2);
  // Tested after the trim, so a name of blanks counts as empty too. The whole record is reset,
  // numbers included, which leaves no nameless item with values.
  if (item.Name.empty()) item = ItemRecord{};
  return true;
}

}  // namespace realm
