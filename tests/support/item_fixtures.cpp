/*
 * Supplies small item, monster and NPC tables and a game whose program folder holds them. The row
 * helpers fill in the common fields, SampleTables combines them into one set, and ItemWorld writes
 * a set to disk. A failure while setting up is kept in error_ instead of being thrown, so a test
 * has to look at it before relying on the tables.
 */
#include "support/item_fixtures.h"

#include <utility>

#include "platform/paths.h"

namespace realm {

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it must stay in
// ItemRecord's namespace.
void PrintTo(const ItemRecord& item, std::ostream* os) {
  *os << "{Name \"" << item.Name << "\"";
  if (!item.Type2.empty()) *os << " Type2 \"" << item.Type2 << "\"";
  // Listed by hand: a number field added to the record stays out of failure messages until it is
  // added here.
  const std::pair<const char*, int32_t> fields[] = {
      {"GroundX", item.GroundX}, {"GroundY", item.GroundY}, {"Type", item.Type},     {"Pic1", item.Pic1},
      {"Pic2", item.Pic2},       {"Hp", item.Hp},           {"Mp", item.Mp},         {"Dc", item.Dc},
      {"DcMax", item.DcMax},     {"DcSpeed", item.DcSpeed}, {"Mc", item.Mc},         {"McMax", item.McMax},
      {"Df", item.Df},           {"DfMax", item.DfMax},     {"Mf", item.Mf},         {"MfMax", item.MfMax},
      {"Nb", item.Nb},           {"Acc", item.Acc},         {"Weight", item.Weight}, {"XiHP", item.XiHP},
      {"MaBi", item.MaBi},       {"Luck", item.Luck},       {"zd", item.zd},         {"dzlevel", item.dzlevel},
      {"Money", item.Money},     {"NdDc", item.NdDc},       {"NdMc", item.NdMc},     {"NdLevel", item.NdLevel},
      {"SP", item.SP},           {"JP", item.JP},           {"Ex", item.Ex},
  };
  for (const auto& [name, value] : fields) {
    // Zeros are left out to keep messages short. A row with only Type 10 and Money 300 set prints
    // {Name "头盔" Type 10 Money 300}.
    if (value != 0) *os << " " << name << " " << value;
  }
  *os << "}";
}

}  // namespace realm

namespace realm_test {

realm::ItemRecord ItemRow(std::string name, int type, int price) {
  realm::ItemRecord item;
  item.Name = std::move(name);
  item.Type = type;
  item.Money = price;
  return item;
}

realm::MonsterKind MonsterRow(std::string name, int hp, std::string drops) {
  realm::MonsterKind kind;
  kind.MonName = std::move(name);
  kind.Hp = hp;
  kind.Items = std::move(drops);
  return kind;
}

// The third monster group has a monster without drops, and the two NPC rows share N01 but differ
// in place and in the case of their #SAY line.
worldgen::GameTableRows SampleTables() {
  worldgen::GameTableRows rows;
  realm::ItemRecord sword = ItemRow("短剑", 20, 65);
  sword.Pic1 = 5;
  sword.Pic2 = 1;
  sword.Dc = 1;
  sword.DcMax = 4;
  sword.Weight = 5;
  sword.NdLevel = 1;
  realm::ItemRecord clothes = ItemRow("布衣", 12, 65);
  clothes.Type2 = "衣";
  clothes.Pic1 = 32;
  clothes.Pic2 = 1;
  clothes.DfMax = 1;
  clothes.Weight = 3;
  realm::ItemRecord potion = ItemRow("金创药", 1, 20);
  potion.Hp = 30;
  rows.items = {sword,
                clothes,
                ItemRow("头盔", 10, 300),
                ItemRow("项链", 11, 500),
                ItemRow("手镯", 13, 400),
                ItemRow("戒指", 14, 600),
                ItemRow("靴子", 15, 200),
                ItemRow("盾牌", 21, 350),
                potion,
                ItemRow("回城卷", 0, 100)};
  rows.monsters[0] = {MonsterRow("鸡", 9, "2/金币50 10/短剑 "), MonsterRow("鹿", 10, "5/金创药 ")};
  rows.monsters[1] = {MonsterRow("狼", 40, "3/金币100 ")};
  rows.monsters[2] = {MonsterRow("虎", 200, "")};
  rows.npcs = {{"N01", "比奇", "#SAY\r\nwelcome to town"}, {"N01", "银杏村", "#say\r\nvillage"}};
  return rows;
}

// With no scripted draws, the random service gives 0.99 each time until Script replaces it.
ItemWorld::ItemWorld(const worldgen::GameTableRows& rows)
    : random_(std::make_shared<platform::ScriptedRandom>(std::vector<double>{}, 0.99)),
      clock_(std::make_shared<platform::ManualClock>()) {
  realm::Services services;
  services.clock = clock_;
  services.random = random_;
  services.program_folder = folder_.path();
  // The game is constructed before the tables are written, so its constructor can't have read
  // them.
  game_ = std::make_unique<realm::Game>(std::move(services));
  // An empty path would make the table files land relative to the working directory, so stop
  // before writing.
  if (folder_.path().empty()) {
    error_ = "no temporary folder";
    return;
  }
  if (auto e = worldgen::WriteGameTables(folder_.path(), rows)) error_ = *e;
}

// Assigns into the existing object rather than swapping the pointer, because the game holds the
// same one and would go on drawing from the old sequence.
void ItemWorld::Script(std::vector<double> draws, double fallback) {
  *random_ = platform::ScriptedRandom(std::move(draws), fallback);
}

std::filesystem::path ItemWorld::Path(std::string_view game_path) const {
  return platform::ResolveGamePath(folder_.path(), game_path);
}

}  // namespace realm_test
