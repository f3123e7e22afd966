// Data files the game asks for that are missing or unreadable are named: at start in one
// message box, in play once per file as a red screen message, and with the full path in the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/game.h"
#include "flow/game_files.h"
#include "game_tables_writer.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "render/texture_loading.h"
#include "support/headless_game.h"
#include "support/item_fixtures.h"
#include "support/pack_fixtures.h"

namespace {

namespace fs = std::filesystem;

struct MissingFilesGame {
  MissingFilesGame() {
    h.ui->SetResponder([](const platform::ModalRequest&) {
      return platform::ModalAnswer{platform::MsgResult::Ok, {}};
    });
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const auto& r : h.ui->ModalHistory()) texts.push_back(r.request.text);
    return texts;
  }
  int Messages(const std::string& text) const {
    int n = 0;
    for (const auto& m : h.game.combat.Messages) n += m.Text == text;
    return n;
  }
  testsupport::HeadlessGame h;
};

TEST(MissingFiles, AtStartEveryNeededFileThatIsMissingIsNamedInOneBox) {
  MissingFilesGame g;
  ASSERT_FALSE(worldgen::WriteGameTables(g.h.folder.path(), realm_test::SampleTables()));
  testsupport::WriteGamePack(g.h.folder.path(), "\\date\\game", {testsupport::SolidBmp(2, 2, worldgen::Rgb(1, 2, 3))});
  realm::ReportMissingGameFiles(g.h.game);
  // The tables and the interface pack are there; the map archive is not.
  ASSERT_EQ(g.Boxes().size(), 1u);
  EXPECT_EQ(g.Boxes()[0], "以下游戏文件缺失或无法读取，游戏无法正常运行：\r\nVud.dll");

  fs::remove(g.h.game.Path("\\date\\game.dat"));
  realm::ReportMissingGameFiles(g.h.game);
  ASSERT_EQ(g.Boxes().size(), 2u);
  EXPECT_EQ(g.Boxes()[1], "以下游戏文件缺失或无法读取，游戏无法正常运行：\r\nVud.dll\r\ndate\\game.dat");
  EXPECT_NE(g.h.game.log().Lines().back().find(g.h.folder.path().string()), std::string::npos) << "the full path";
  EXPECT_NE(g.h.game.log().Lines().back().find("game.dat"), std::string::npos);
}

TEST(MissingFiles, InPlayAMissingPackOrPictureIsNamedOnceOnTheScreen) {
  MissingFilesGame g;
  testsupport::WriteGamePack(g.h.folder.path(), "\\date\\fj\\1", {testsupport::SolidBmp(2, 2, worldgen::Rgb(1, 2, 3))});
  // A record the pack lacks is data, not a missing file: nothing is said.
  EXPECT_EQ(realm::LoadPackedTexture(g.h.game, "\\date\\fj\\1", 9), platform::TextureId::None);
  EXPECT_EQ(g.Messages("游戏文件缺失或损坏：date\\fj\\1.dat"), 0);

  fs::remove(g.h.game.Path("\\date\\fj\\1.dat"));
  for (int i = 0; i < 3; ++i) realm::LoadPackedTexture(g.h.game, "\\date\\fj\\1", 1);
  EXPECT_EQ(g.Messages("游戏文件缺失或损坏：date\\fj\\1.dat"), 1);
  EXPECT_EQ(g.Messages("游戏文件缺失或损坏：date\\fj\\1.Mxx"), 0);

  EXPECT_EQ(realm::LoadTextureFile(g.h.game, "\\date\\item\\77.bmp"), platform::TextureId::None);
  EXPECT_EQ(g.Messages("游戏文件缺失或损坏：date\\item\\77.bmp"), 1);
  EXPECT_NE(g.h.game.log().Lines().back().find("77.bmp"), std::string::npos);
  EXPECT_TRUE(g.Boxes().empty()) << "play goes on without a box";
}

}  // namespace
