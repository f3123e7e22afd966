/*
 * Makes item records from names. Gold names are settled first and never reach the item table;
 * other names are read from it, repaired, held to their limits, marked and, where allowed,
 * enhanced. The outcome of a read is left in `game.tables.LastItemError`, which ShowItemFailure
 * turns into a message, so it has to be called before another lookup replaces the reason.
 */
#include "items/item_creation.h"

#include <algorithm>
#include <string>

#include "core/screen_messages.h"
#include "core/game.h"
#include "items/gold.h"
#include "items/item_enhancement.h"
#include "items/item_table.h"
#include "items/value_limits.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/saturating.h"
#include "platform/text.h"

namespace realm {
namespace {

constexpr std::string_view kEnhanceMark = "?";

// The sum saturates, so a very large payment stops at the 32-bit limit instead of wrapping to a
// negative purse.
void PayGold(Game& game, int32_t coins) { game.hero.Money = platform::SaturatingAdd(game.hero.Money, coins); }

// Also serves as a tag: ShowItemFailure tells a missing name from an unreadable database by this
// prefix, so both places must keep using the same constant.
constexpr std::string_view kNoSuchItem = "no item named ";

// Step 3: the row of `Item`, or an empty record when there is none or it cannot be read.
ItemRecord ReadNewItem(Game& game, std::string_view name) {
  auto found = LookupItem(game, name);
  // Two different failures: here the lookup itself failed, while below it worked but matched no
  // row.
  if (!found) {
    game.tables.LastItemError = found.error().message;
    return {};
  }
  if (!found->has_value()) {
    game.tables.LastItemError = std::string(kNoSuchItem) + std::string(name);
    return {};
  }
  // Cleared on success so that an older reason is not taken for this item's.
  game.tables.LastItemError.clear();
  ItemRecord item = std::move(**found);
  RepairItemTexts(item);
  ClampItemValues(item);
  return item;
}

// Steps 4 and 5: the cheat mark and a weapon's starting experience.
void MarkNewItem(Game& game, ItemRecord& item) {
  if (game.world.CheatAccount) item.dzlevel = kCheatForgeLevel;
  if (item.Type == kTypeWeapon) item.Ex = WeaponStartExperience(game.world.Difficulty);
}

// Step 6: five chances, each a fresh draw made whatever the difficulty; each success is one
// enhancement pass, applied before the next chance is drawn.
void DrawEnhancementChances(Game& game, ItemRecord& item) {
  platform::Random& random = game.random();
  const int difficulty = game.world.Difficulty;
  if (random.Chance(1, 10)) EnhanceItem(game, item);
  if (random.Chance(1, 10)) EnhanceItem(game, item);
  // Both draws are stored before the test, because `&&` and `||` would otherwise skip one. When
  // both succeed there is still a single pass.
  const bool by_difficulty = random.Chance(1, 10);
  const bool by_expert = random.Chance(1, 10);
  if ((by_difficulty && difficulty > 1) || (by_expert && game.world.ExpertMode)) EnhanceItem(game, item);
  // The draw stands left of `&&` so that it happens at low difficulty too; swapping the operands
  // would shift all later random results.
  if (random.Chance(1, 10) && difficulty > 2) EnhanceItem(game, item);
  if (random.Chance(1, 10) && difficulty > 2) EnhanceItem(game, item);
}

}  // namespace

// Gives 1, 2001 and 4001 for difficulties 1, 2 and 3; a difficulty of 0 gives 1 and 9 gives 4001.
int32_t WeaponStartExperience(int difficulty) { return std::clamp(difficulty, 1, 3) * 2000 - 1999; }

ItemRecord CreateItemByName(Game& game, std::string_view name) {
  const bool may_enhance = name.substr(0, kEnhanceMark.size()) == kEnhanceMark;
  if (may_enhance) name.remove_prefix(kEnhanceMark.size());

  if (IsGoldName(name)) {
    PayGold(game, GoldAmountInName(name));
    game.tables.LastItemError.clear();
    ItemRecord paid;
    paid.Name = std::string(kGoldName);
    return paid;
  }

  ItemRecord item = ReadNewItem(game, name);
  // Leaving here keeps a failed record empty and spends no random draws on it.
  if (item.IsEmpty()) return item;
  MarkNewItem(game, item);
  if (may_enhance) DrawEnhancementChances(game, item);
  return item;
}

void ShowItemFailure(Game& game, std::string_view name) {
  const std::string& why = game.tables.LastItemError;
  const bool missing = why.rfind(kNoSuchItem, 0) == 0;
  const std::string text = missing ? "道具库中没有「" + std::string(name) + "」，无法获得"
                                   : "道具数据库无法读取，「" + std::string(name) + "」无法获得";
  // Only the last text is remembered, so a failure shows again once a different one has come
  // between. The log entry is skipped along with the message.
  if (text == game.tables.LastShownItemFailure) return;
  game.tables.LastShownItemFailure = text;
  game.log().Write("item " + std::string(name) + " not made: " + why);
  PostMessage(game, text, 255, 0, 0);
}

// Does the same read as the creating functions but throws the record away, and a gold name pays
// nothing.
bool CanCreateItem(Game& game, std::string_view name) {
  if (name.substr(0, kEnhanceMark.size()) == kEnhanceMark) name.remove_prefix(kEnhanceMark.size());
  if (IsGoldName(name)) return true;
  return !ReadNewItem(game, name).IsEmpty();
}

ItemRecord CreateDroppedItem(Game& game, std::string_view name) {
  if (IsGoldName(name)) {
    const int64_t n = GoldAmountInName(name);
    // With n = 101 the random part is 0..100 and n / 2 is 50, so the pile holds 50..150 coins. The
    // sum is made in 64 bits and only then cut to 32.
    const int64_t amount = platform::IntFloor(game.random().Rnd() * static_cast<double>(n)) + n / 2;
    game.tables.LastItemError.clear();
    return GoldPile(platform::SaturateToInt32(amount));
  }

  ItemRecord item = ReadNewItem(game, name);
  if (item.IsEmpty()) return item;
  MarkNewItem(game, item);
  DrawEnhancementChances(game, item);
  return item;
}

}  // namespace realm
