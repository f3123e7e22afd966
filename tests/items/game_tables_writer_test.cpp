// Writing the game databases: TSV sources, the files at their game paths, the template.
#include <gtest/gtest.h>

#include <fstream>

#include "game_tables_writer.h"
#include "items/file_wrapper.h"
#include "items/game_databases.h"
#include "items/item_table.h"
#include "items/npc_scripts.h"
#include "platform/paths.h"
#include "support/item_fixtures.h"

namespace {

namespace fs = std::filesystem;
using realm::ItemRecord;

void Write(const fs::path& p, std::string_view text) {
  std::ofstream(p, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

TEST(TablesTsv, ColumnsAreNamedByTheHeaderInAnyOrderAndCase) {
  std::vector<ItemRecord> items;
  // The text starts with a UTF-8 byte order mark, has CRLF line ends and contains a blank line.
  // None of these may reach a column name, a value or the number of rows.
  const std::string text =
      "\xEF\xBB\xBFname\tmoney\tTYPE\tType2\tDcMax\r\n"
      "短剑\t65\t20\t\t4\r\n"
      "\r\n"
      "布衣\t65\t12\t衣\t\n";
  ASSERT_EQ(worldgen::ParseItemsTsv(text, "Item.tsv", items), std::nullopt);
  ASSERT_EQ(items.size(), 2u);
  // The whole record is compared, so columns that the header doesn't name must keep the defaults
  // of a new ItemRecord.
  ItemRecord sword;
  sword.Name = "短剑";
  sword.Money = 65;
  sword.Type = 20;
  sword.DcMax = 4;
  EXPECT_EQ(items[0], sword);
  EXPECT_EQ(items[1].Type2, "衣");
  EXPECT_EQ(items[1].DcMax, 0) << "an empty number reads 0";
}

TEST(TablesTsv, EscapesGiveLineBreaksTabsAndBackslashes) {
  std::vector<realm::NpcScriptRow> npcs;
  // After C++ has read the literal, the field holds a backslash followed by n, t or another
  // backslash. The parser turns \n into CR LF, \t into a tab inside the field, and a doubled
  // backslash into one.
  ASSERT_EQ(worldgen::ParseNpcsTsv("NpcCode\tmap\tInf\nN01\t比奇\t#SAY\\nhi\\tthere \\\\o/\n", "NPC.tsv", npcs),
            std::nullopt);
  ASSERT_EQ(npcs.size(), 1u);
  EXPECT_EQ(npcs[0].Inf, "#SAY\r\nhi\tthere \\o/");
}

TEST(TablesTsv, MonsterRowsCarryTheirSplitDropList) {
  std::vector<realm::MonsterKind> kinds;
  // The blank after 短剑 belongs to the data: the drop list takes an entry only when a blank follows
  // it, so an editor that trims line ends would lose the second drop.
  ASSERT_EQ(worldgen::ParseMonstersTsv("MonName\tHp\tItems\n鸡\t9\t2/金币50 10/短剑 \n", "Mon1.tsv", kinds),
            std::nullopt);
  ASSERT_EQ(kinds.size(), 1u);
  EXPECT_EQ(kinds[0].Hp, 9);
  EXPECT_EQ(kinds[0].DropCount, 2);
  EXPECT_EQ(kinds[0].DropNames[1], "短剑");
}

TEST(TablesTsv, MistakesAreReportedWithFileAndLine) {
  struct Case {
    std::string text;
    std::string message;  // a part of the error
  } cases[] = {
      {"", "Item.tsv: no header line"},
      {"Name\tColour\n", "Item.tsv:1: unknown column \"Colour\""},
      {"Name\tname\n", "Item.tsv:1: column \"name\" given twice"},
      {"Name\tType\n短剑\t20\t5\n", "Item.tsv:2: 3 fields, the header names 2"},
      {"Name\tType\n\n短剑\ttwenty\n", "Item.tsv:3: column Type: \"twenty\" is not a whole number"},
      {"Name\tType\n短剑\t99999999999\n", "is not a whole number"},
      {"Name\tType\n短剑\\x\t1\n", "Item.tsv:2: column Name: a backslash"},
      {"Name\tType\n短剑\\\t1\n", "a backslash"},
  };
  for (const auto& c : cases) {
    std::vector<ItemRecord> items;
    auto error = worldgen::ParseItemsTsv(c.text, "Item.tsv", items);
    ASSERT_TRUE(error.has_value()) << c.text;
    EXPECT_NE(error->find(c.message), std::string::npos) << *error;
  }
  std::vector<ItemRecord> items;
  // Negative numbers are valid, so the sign is not taken for a mistake.
  EXPECT_EQ(worldgen::ParseItemsTsv("Name\tType\n金创药\t-1\n", "Item.tsv", items), std::nullopt);
  EXPECT_EQ(items.at(0).Type, -1);
}

TEST(GameTablesWriter, AWorldFolderOfTsvFilesBecomesTheGameDatabases) {
  realm_test::TempFolder world;
  Write(world.path() / "Item.tsv", "Name\tType\tMoney\n短剑\t20\t65\n");
  Write(world.path() / "Mon1.tsv", "MonName\tHp\tItems\n鸡\t9\t10/短剑 \n");
  // A file with only a header gives an empty table, which is accepted. The file itself must exist,
  // as the end of this test shows.
  Write(world.path() / "Mon2.tsv", "MonName\tHp\n");
  Write(world.path() / "Mon3.tsv", "MonName\tHp\n");
  Write(world.path() / "NPC.tsv", "NpcCode\tmap\tInf\nN01\t比奇\t#say\\nhi\n");
  worldgen::GameTableRows rows;
  ASSERT_EQ(worldgen::ReadGameTablesTsv(world.path(), rows), std::nullopt);

  // ItemWorld builds databases from the rows, so the lookups below go through the game's own
  // reading code.
  realm_test::ItemWorld game_world(rows);
  ASSERT_EQ(game_world.error(), "");
  auto sword = realm::LookupItem(game_world.game(), "短剑");
  ASSERT_TRUE(sword.ok() && sword->has_value());
  // A lookup halves the price in whole numbers: 65 / 2 gives 32.
  EXPECT_EQ((*sword)->Money, 32);
  auto script = realm::LookupNpcScript(game_world.game(), "N01", "比奇");
  ASSERT_TRUE(script.ok());
  // The script comes back in capitals, while the source has "#say" and "hi".
  EXPECT_EQ(*script, std::optional<std::string>("#SAY\r\nHI"));

  fs::remove(world.path() / "Mon2.tsv");
  auto missing = worldgen::ReadGameTablesTsv(world.path(), rows);
  ASSERT_TRUE(missing.has_value());
  EXPECT_NE(missing->find("Mon2.tsv"), std::string::npos);
}

TEST(GameTablesWriter, FilesGoToTheirGamePathsInTheDataFoldersExistingCase) {
  realm_test::TempFolder program;
  // The folder exists in capitals beforehand. Where file names are case-sensitive, a writer with a
  // fixed spelling would make a second folder, which the check of `top` would show.
  fs::create_directory(program.path() / "DATE");
  ASSERT_EQ(worldgen::WriteGameTables(program.path(), realm_test::SampleTables()), std::nullopt);
  for (const char* name : {"DATE/Mon/74.dat", "DATE/rpg/21.dat", "DATE/Mon/75.dat", "DATE/Sk.dat"}) {
    EXPECT_TRUE(fs::is_regular_file(program.path() / name)) << name;
  }
  std::vector<std::string> top;
  for (const auto& e : fs::directory_iterator(program.path())) top.push_back(e.path().filename().string());
  EXPECT_EQ(top, std::vector<std::string>{"DATE"});
  std::vector<std::string> data;
  for (const auto& e : fs::directory_iterator(program.path() / "DATE")) data.push_back(e.path().filename().string());
  // A directory walk has no set order, so the names are sorted. Capitals sort before small
  // letters, which puts "rpg" last.
  std::sort(data.begin(), data.end());
  EXPECT_EQ(data, (std::vector<std::string>{"Mon", "Sk.dat", "rpg"})) << "no build files left behind";

  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(program.path() / "DATE/rpg/21.dat", bytes));
  EXPECT_TRUE(realm::IsWrapped(bytes)) << "the monster database is kept wrapped";
  // The item database, unlike the monster one, is stored plain, so SelectRows can open it
  // directly.
  ASSERT_TRUE(platform::ReadWholeFile(program.path() / "DATE/Mon/74.dat", bytes));
  EXPECT_FALSE(realm::IsWrapped(bytes));
}

TEST(GameTablesWriter, WritingAgainReplacesTheFile) {
  realm_test::TempFolder program;
  const fs::path file = program.path() / "74.dat";
  ASSERT_EQ(worldgen::WriteItemDatabase(file, {realm_test::ItemRow("短剑", 20, 65)}), std::nullopt);
  // The second write must start a new database. If it added to the old one, two rows would come
  // back.
  ASSERT_EQ(worldgen::WriteItemDatabase(file, {realm_test::ItemRow("布衣", 12, 65)}), std::nullopt);
  auto rows = platform::SelectRows(file, "Item");
  ASSERT_TRUE(rows.ok());
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ(std::get<std::string>(*rows->front().Find("Name")), "布衣");
}

TEST(GameTablesWriter, EveryItemColumnRoundTrips) {
  ItemRecord full;
  full.Name = "全";
  full.Type2 = "衣";
  int32_t v = 2;
  // The columns get 4, 6, 8 and so on. Distinct values reveal two columns that were swapped, and
  // even ones let the price be halved without losing a remainder.
  for (const auto& c : realm::kItemIntColumns) full.*c.field = v += 2;
  worldgen::GameTableRows rows;
  rows.items = {full};
  realm_test::ItemWorld world(rows);
  ASSERT_EQ(world.error(), "");
  auto read = realm::LookupItem(world.game(), "全");
  ASSERT_TRUE(read.ok() && read->has_value());
  ItemRecord expected = full;
  // Only Money differs from what was written, because the lookup halves it.
  expected.Money /= 2;
  EXPECT_EQ(**read, expected);
}

// The template's defaults, as a new character's rows get them when only the key columns are
// given.
TEST(SaveTemplate, NewRowsGetEmptySlotsUnlearnedSkillsAndZeros) {
  realm_test::TempFolder program;
  const fs::path file = program.path() / "Sk.dat";
  ASSERT_EQ(worldgen::WriteSaveTemplate(file), std::nullopt);
  // Unwrapping rewrites the file in place, so it is done on a copy and the template stays wrapped.
  const fs::path copy = program.path() / "甲.xjs";
  fs::copy_file(file, copy);
  ASSERT_TRUE(realm::UnwrapFile(copy).changed) << "the template is kept wrapped";

  auto db = platform::Database::Open(copy);
  ASSERT_TRUE(db.ok()) << db.error().message;
  // The template holds both tables but no rows. A Select on a missing table would be an error, so
  // the size also shows that the table exists.
  EXPECT_EQ(db->Select("Save1")->size(), 0u);
  EXPECT_EQ(db->Select("Save2")->size(), 0u);
  // Only the key columns are given, so every other value read below is a default from the table
  // definition.
  ASSERT_TRUE(db->Insert("Save1", {{"ID", std::string("甲")}}).ok());
  ASSERT_TRUE(db->Insert("Save2", {{"ID", std::string("甲")}, {"No", int64_t{1}}}).ok());

  auto save1 = db->Select("Save1");
  ASSERT_TRUE(save1.ok());
  // One getter reads the whole row. An absent column also reads as 0 or empty text, so the
  // comparisons alone would miss it; the ok() check at the end catches it.
  platform::FieldGetter s1(save1->front(), "Save1");
  std::vector<std::string> numbers{"MainMap",   "SubMap", "X",    "Y",     "GoMain", "GoSub", "GoX",        "GoY",
                                   "HP",        "HpMax",  "Mp",   "MpMax", "Dc",     "DcMax", "Mc",         "McMax",
                                   "Df",        "DfMax",  "Mf",   "MfMax", "Nb",     "Acc",   "DcSpeed",    "XiHP",
                                   "MaBi",      "zd",     "Luck", "Heavy", "Level",  "Ex",    "LevelPoint", "SpPoint",
                                   "Direction", "Money",  "Bank", "SP",    "NowMc",  "MapS"};
  for (int i = 1; i <= 40; ++i) numbers.push_back("Et" + std::to_string(i));
  for (const auto& n : numbers) EXPECT_EQ(s1.Int(n), 0) << n;
  for (int i = 1; i <= 19; ++i) EXPECT_EQ(s1.Text("M" + std::to_string(i)), "??0") << i;
  EXPECT_EQ(s1.Text("M20"), "");
  EXPECT_EQ(s1.Text("ZhiYe"), "");
  EXPECT_EQ(s1.Text("Date"), "");
  EXPECT_TRUE(s1.ok()) << s1.error()->message;

  auto save2 = db->Select("Save2");
  ASSERT_TRUE(save2.ok());
  platform::FieldGetter s2(save2->front(), "Save2");
  // The default name is a single blank, not empty text as in Type2.
  EXPECT_EQ(s2.Text("Name"), " ");
  EXPECT_EQ(s2.Text("Type2"), "");
  EXPECT_EQ(s2.Int("No"), 1);
  // Some names here are in small letters, which is fine because the getter ignores letter case.
  for (const char* n : {"Type", "Pic1",    "Pic2",  "Hp",    "Mp",   "Dc",      "DcMax",  "DcSpeed", "Mc",   "McMax",
                        "Df",   "DfMax",   "mf",    "mfMax", "Nb",   "Acc",     "Weight", "xihp",    "mabi", "luck",
                        "zd",   "dzlevel", "Money", "NdDc",  "NdMc", "NdLevel", "SP",     "JP",      "Ex"}) {
    EXPECT_EQ(s2.Int(n), 0) << n;
  }
  EXPECT_TRUE(s2.ok()) << s2.error()->message;
}

}  // namespace
