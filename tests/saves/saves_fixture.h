#pragma once
// A headless game in a temporary program folder holding the game databases and the save
// template, with the main window and every panel built, and scripted answers to message boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/game.h"
#include "flow/main_window.h"
#include "support/item_fixtures.h"
#include "platform/ui.h"
#include "saves/character_creation.h"
#include "flow/menu_start.h"
#include "saves/save_file.h"
#include "support/headless_game.h"

namespace savestest {

class SaveWorld {
 public:
  SaveWorld() {
    error_ = worldgen::WriteGameTables(h.folder.path(), realm_test::SampleTables()).value_or("");
    realm::CreateMainWindow(game);
    realm::BuildGamePanels(game);
    realm::ShowCharacterList(game);
    h.ui->SetResponder([this](const platform::ModalRequest&) { return platform::ModalAnswer{answer, {}}; });
  }

  testsupport::HeadlessGame h;
  realm::Game& game = h.game;
  // How the next message boxes are answered.
  platform::MsgResult answer = platform::MsgResult::Ok;

  const std::string& error() const { return error_; }
  platform::Control& Get(std::string_view name) { return h.ui->Get(name); }
  std::filesystem::path SaveFile(std::string_view name) { return realm::SaveFilePath(game, name); }

  // The texts of every message box shown so far.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const auto& r : h.ui->ModalHistory()) texts.push_back(r.request.text);
    return texts;
  }
  std::string LastBox() const {
    const auto& history = h.ui->ModalHistory();
    return history.empty() ? std::string() : history.back().request.text;
  }

  // Makes a character's save file as the menu does; fails the test when that does not work.
  void Create(std::string_view name, std::string_view zhiye = "战士", bool expert = false) {
    auto status = realm::CreateCharacterFile(game, name, zhiye, expert);
    ASSERT_FALSE(status) << status->message;
  }

 private:
  std::string error_;
};

}  // namespace savestest
