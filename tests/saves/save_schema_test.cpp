// Saves that carry more than data: a view, a trigger, a table or an index the game never made,
// values too large for any play. Such a file is refused for listing, continuing and saving
// (nothing in it runs), and a save that would grow past the size limit fails and keeps the old
// file.
#include <gtest/gtest.h>

#include <string>

#include "core/screen_messages.h"
#include "core/game.h"
#include "platform/paths.h"
#include "saves/character_list.h"
#include "saves/load_game.h"
#include "saves/save_game.h"
#include "saves_fixture.h"
#include "support/raw_sql.h"

namespace {

namespace fs = std::filesystem;
using savestest::SaveWorld;

std::string Bytes(const fs::path& file) {
  std::string bytes;
  EXPECT_TRUE(platform::ReadWholeFile(file, bytes)) << file;
  return bytes;
}

struct Craft {
  const char* what;
  const char* sql;
};

// Each of these hung the character list, emptied the bag on saving, or grew the file by
// hundreds of megabytes when the engine ran what the file's schema defines.
const Craft kCrafts[] = {
    {"Save1 replaced by an endless view",
     "ALTER TABLE Save1 RENAME TO Real1;"
     "CREATE VIEW Save1 AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
     "SELECT Real1.* FROM Real1, r;"},
    {"a trigger that empties the bag on saving",
     "CREATE TRIGGER wipe AFTER UPDATE ON Save2 BEGIN DELETE FROM Save2; END;"},
    {"a trigger that grows the file on saving",
     "CREATE TABLE pad(b); CREATE TRIGGER grow AFTER UPDATE ON Save1 BEGIN "
     "INSERT INTO pad WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 200) "
     "SELECT zeroblob(1000000) FROM r; END;"},
    {"an extra table", "CREATE TABLE Notes(t TEXT); INSERT INTO Notes VALUES ('x');"},
    {"an index the game did not make", "CREATE INDEX by_name ON Save2(Name);"},
    {"a view beside the tables", "CREATE VIEW Everything AS SELECT * FROM Save1, Save2;"},
};

TEST(SaveSchema, AFileThatHoldsMoreThanTheSaveTablesIsNeitherReadNorWritten) {
  for (const Craft& craft : kCrafts) {
    SCOPED_TRACE(craft.what);
    SaveWorld w;
    w.Create("张三");
    const fs::path file = w.SaveFile("张三");
    auto healthy = realm::ReadSaveFile(file, "张三");
    ASSERT_TRUE(healthy);
    realm::ApplyLoadedCharacter(w.game, *healthy);
    w.game.character_files.playing = file;
    w.game.character_files.playing_id = "张三";

    ASSERT_EQ(testsupport::RunRawSqlOnWrapped(file, craft.sql), "");
    const std::string crafted = Bytes(file);

    auto read = realm::ReadSaveFile(file, "张三");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().kind, platform::DbErrorKind::NotDataOnly) << read.error().message;
    EXPECT_FALSE(realm::ReadCharacterSummary(file));

    w.game.combat.Messages = {};
    EXPECT_FALSE(realm::SaveGame(w.game));
    EXPECT_EQ(w.game.combat.Messages[1].Text, "存档失败！存档文件被人为修改，含有游戏不认识的内容");
    EXPECT_FALSE(realm::SaveItemsOnly(w.game));
    EXPECT_EQ(Bytes(file), crafted) << "a refused file is left as it was";

    realm::ListCharacters(w.game);
    EXPECT_TRUE(w.game.world.ShutdownRequested);
    EXPECT_EQ(w.LastBox(), "无法识别的存档文件！请将它移出存档文件夹！");
  }
}

TEST(SaveSchema, ItemNamesThatAreNoTextAreRepairedOrDropped) {
  SaveWorld w;
  w.Create("张三");
  const fs::path file = w.SaveFile("张三");
  // Slot 5's name in code page 936 (an older tool's bytes), slot 21's bytes no code page reads.
  ASSERT_EQ(testsupport::RunRawSqlOnWrapped(file,
                                            "UPDATE Save2 SET Name = CAST(X'B2BCD2C2' AS TEXT) WHERE No = 5;"
                                            "UPDATE Save2 SET Name = CAST(X'FFFF' AS TEXT), Type = 3 WHERE No = 21;"),
            "");
  auto read = realm::ReadSaveFile(file, "张三");
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ(read->hero.Items[5].Name, "布衣");
  EXPECT_TRUE(read->hero.Items[21].IsEmpty());
  EXPECT_EQ(read->hero.Items[21], realm::ItemRecord{});
  EXPECT_EQ(read->Corrected, std::vector<std::string>{"物品名称"});
  // Saving writes the repaired text back.
  realm::ApplyLoadedCharacter(w.game, *read);
  ASSERT_TRUE(realm::SaveGame(w.game));
  auto again = realm::ReadSaveFile(file, "张三");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->hero.Items[5].Name, "布衣");
  EXPECT_TRUE(again->Corrected.empty());
}

TEST(SaveSchema, AValueLargerThanAnyPlayMakesIsRefusedWhenRead) {
  SaveWorld w;
  w.Create("张三");
  const fs::path file = w.SaveFile("张三");
  ASSERT_EQ(testsupport::RunRawSqlOnWrapped(file, "UPDATE Save2 SET Name = hex(zeroblob(2500000)) WHERE No = 21;"), "");
  auto read = realm::ReadSaveFile(file, "张三");
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error().kind, platform::DbErrorKind::OverLimit) << read.error().message;
}

TEST(SaveSchema, ASaveThatWouldPassTheSizeLimitFailsAndKeepsTheOldFile) {
  SaveWorld w;
  w.Create("张三");
  const fs::path file = w.SaveFile("张三");
  auto read = realm::ReadSaveFile(file, "张三");
  ASSERT_TRUE(read);
  realm::ApplyLoadedCharacter(w.game, *read);
  const std::string before = Bytes(file);
  // Twenty names of nearly 4 MB each: every one is a value the layer takes, together they are
  // more than a save may hold.
  for (int slot = 21; slot <= 40; ++slot) w.game.hero.Items[static_cast<size_t>(slot)].Name.assign(4000000, 'x');
  w.game.combat.Messages = {};
  EXPECT_FALSE(realm::SaveGame(w.game));
  EXPECT_EQ(w.game.combat.Messages[1].Text, "存档失败！存档超出了大小限制");
  EXPECT_EQ(Bytes(file), before);
}

}  // namespace
