#pragma once
// The bank "次元箱" `Pbank`: the list `BankList` of its 60 places
// (slots 61..120), the preview `Ibank`, the balance `Bmoney`, and the buttons
// `Command5` "存储道具", `Command6` "取出道具", `Command7` "存钱" and
// `Command8` "取钱".
#include <string_view>

namespace realm {

struct Game;

// What an empty bank place reads in `BankList`.
inline constexpr std::string_view kEmptyBankLine = "空位";
// Lines of `BankList`: line k shows bank slot 61 + k.
inline constexpr int kBankLines = 60;

// Builds `Pbank` with its controls on `Form1`, hidden, every line "空位" (once;
// nothing without a toolkit).
void BuildBankPanel(Game& game);

// `BankList` click: for a line holding an item, its icon in `Ibank`, the
// inventory page opened and the item's tooltip shown beside the list; for any
// other line `Ibank` cleared and the tooltip hidden.
void OnBankListClick(Game& game);

// `Command5`: stores the picked bag item in the chosen empty line, else the
// next empty line after the chosen one, wrapping round to the top. Red messages
// without a picked bag item or with the bank full. The line used becomes the
// chosen one.
void StoreItemInBank(Game& game);

// `Command6`: moves the chosen line's item into the first free bag slot. Red
// messages, in this order: no line chosen, an empty line, a full bag, too
// little carrying capacity. The next line from there on that holds an item
// becomes the chosen one.
void TakeItemFromBank(Game& game);

// `Command7`: asks how much gold to store; a whole amount above 0 and not above
// the gold carried moves into the bank. Nothing otherwise, or when the balance
// could not hold it.
void StoreGoldInBank(Game& game);

// `Command8`: asks how much gold to take; a whole amount above 0 and not above
// the balance moves into the gold carried. Nothing otherwise, or when the gold
// carried could not hold it.
void TakeGoldFromBank(Game& game);

// Rounds the typed amount of gold as the bank reads it: the text's leading
// number rounded to a whole number, halves to the even one ("12.5" -> 12, "abc"
// -> 0).
long long TypedGoldAmount(std::string_view typed);

}  // namespace realm
