/*
 * Converts an item to a fixed-width text and back. Both directions walk the same field table, so
 * order and widths agree by construction. Encoding first checks that every field fits, because the
 * padding relies on it; decoding first checks the total length, because the reads behind it index
 * without further tests.
 */
#include "trade/trade_item_encoding.h"

#include <cstdint>
#include <vector>

#include "platform/text.h"

namespace realm {
namespace {

// The number fields after Name, Type and Type2, in wire order, with their widths.
struct NumberField {
  // A pointer to member lets one loop read or write whichever field the table names.
  int32_t ItemRecord::*field;
  int width;
};
// These widths add up to 74; with 10 for the name, 2 for Type and 1 for Type2 that makes
// kTradeItemChars, 87. A changed width or order must be matched by the peer.
constexpr NumberField kNumbers[] = {
    {&ItemRecord::DcSpeed, 1}, {&ItemRecord::Nb, 1},      {&ItemRecord::Acc, 1},   {&ItemRecord::Weight, 2},
    {&ItemRecord::MaBi, 2},    {&ItemRecord::XiHP, 2},    {&ItemRecord::Luck, 2},  {&ItemRecord::zd, 2},
    {&ItemRecord::dzlevel, 2}, {&ItemRecord::SP, 2},      {&ItemRecord::JP, 2},    {&ItemRecord::Pic1, 3},
    {&ItemRecord::Pic2, 3},    {&ItemRecord::Hp, 3},      {&ItemRecord::Mp, 3},    {&ItemRecord::Dc, 3},
    {&ItemRecord::DcMax, 3},   {&ItemRecord::Mc, 3},      {&ItemRecord::McMax, 3}, {&ItemRecord::Df, 3},
    {&ItemRecord::DfMax, 3},   {&ItemRecord::Mf, 3},      {&ItemRecord::MfMax, 3}, {&ItemRecord::NdDc, 3},
    {&ItemRecord::NdMc, 3},    {&ItemRecord::NdLevel, 3}, {&ItemRecord::Money, 5}, {&ItemRecord::Ex, 5},
};
constexpr int kTypeWidth = 2;

int32_t Limit(int width) {
  // Width 3 gives 1000 - 1 = 999. Widths above 9 would overflow the 32-bit product.
  int32_t limit = 1;
  for (int i = 0; i < width; ++i) limit *= 10;
  return limit - 1;
}

// Negative values are refused because the format has no place for a sign.
bool Fits(int32_t value, int width) { return value >= 0 && value <= Limit(width); }

std::string Padded(int32_t value, int width) {
  std::string digits = std::to_string(value);
  // Needs a value that passed Fits: a longer number would make the unsigned subtraction wrap. 7 at
  // width 3 becomes "007".
  return std::string(static_cast<size_t>(width) - digits.size(), '0') + digits;
}

// The text split into its characters.
std::vector<std::string> Characters(std::string_view utf8) {
  // Positions count characters, not bytes, since a Chinese character takes several bytes in UTF-8.
  // Mid counts from 1.
  std::vector<std::string> out;
  const int n = platform::CharCount(utf8);
  out.reserve(static_cast<size_t>(n));
  for (int i = 1; i <= n; ++i) out.push_back(platform::Mid(utf8, i, 1));
  return out;
}

// Reads `width` characters from `at` as a decimal number of ASCII digits only.
std::optional<int32_t> ReadNumber(const std::vector<std::string>& chars, size_t at, int width) {
  int32_t value = 0;
  for (int i = 0; i < width; ++i) {
    const std::string& c = chars[at + static_cast<size_t>(i)];
    // The size test turns away multi-byte characters, full-width digits among them.
    if (c.size() != 1 || c[0] < '0' || c[0] > '9') return std::nullopt;
    value = value * 10 + (c[0] - '0');
  }
  return value;
}

}  // namespace

bool TradeItemEncodable(const ItemRecord& item) {
  const int name_chars = platform::CharCount(item.Name);
  if (name_chars < 1 || name_chars > kTradeNameChars || platform::HasControlCharacter(item.Name)) return false;
  // An empty Type2 passes, as it travels as a blank.
  if (platform::CharCount(item.Type2) > 1 || platform::HasControlCharacter(item.Type2) || item.Type2 == "*")
    return false;
  if (item.Name.find('*') != std::string::npos) return false;  // '*' ends a message
  if (!Fits(item.Type, kTypeWidth)) return false;
  for (const NumberField& f : kNumbers)
    if (!Fits(item.*f.field, f.width)) return false;
  return true;
}

std::optional<std::string> EncodeTradeItem(const ItemRecord& item) {
  if (!TradeItemEncodable(item)) return std::nullopt;
  // Blanks go in front of the name: three characters get seven blanks, which DecodeTradeItem trims
  // off again.
  std::string out(static_cast<size_t>(kTradeNameChars - platform::CharCount(item.Name)), ' ');
  out += item.Name;
  out += Padded(item.Type, kTypeWidth);
  out += item.Type2.empty() ? std::string(" ") : item.Type2;
  for (const NumberField& f : kNumbers) out += Padded(item.*f.field, f.width);
  return out;
}

std::optional<ItemRecord> DecodeTradeItem(std::string_view encoded) {
  const std::vector<std::string> chars = Characters(encoded);
  // With exactly 87 characters present, every index used below is in range.
  if (chars.size() != static_cast<size_t>(kTradeItemChars)) return std::nullopt;
  ItemRecord item;
  std::string name;
  for (int i = 0; i < kTradeNameChars; ++i) name += chars[static_cast<size_t>(i)];
  item.Name = platform::Trim(name);
  // A name field of blanks only is empty after trimming and is refused.
  if (item.Name.empty() || platform::HasControlCharacter(item.Name)) return std::nullopt;
  size_t at = kTradeNameChars;
  const std::optional<int32_t> type = ReadNumber(chars, at, kTypeWidth);
  if (!type) return std::nullopt;
  item.Type = *type;
  at += kTypeWidth;
  // Type2 sits at index 12, so the numbers start at 13.
  const std::string& type2 = chars[at++];
  if (platform::HasControlCharacter(type2)) return std::nullopt;
  item.Type2 = type2 == " " ? std::string() : type2;
  for (const NumberField& f : kNumbers) {
    const std::optional<int32_t> value = ReadNumber(chars, at, f.width);
    // One bad field discards the whole item, so no half-filled record is returned.
    if (!value) return std::nullopt;
    item.*f.field = *value;
    at += static_cast<size_t>(f.width);
  }
  return item;
}

}  // namespace realm
