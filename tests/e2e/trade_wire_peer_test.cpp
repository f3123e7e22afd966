// The real program trades with a peer that knows only the published wire rules (wire_peer.py,
// written from those rules, not from this game's code): the game joins it over 127.0.0.1 by the
// address typed into the setup panel. The peer's chat holds a star and a whole agree mark
// while the game agrees; the game queues six offers while the peer's chat line waits for its
// acknowledgement; the peer offers an item the game cannot read and agrees; then both trade.
// Afterwards the game's save, read back, and the peer's holdings hold every item exactly once.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/played_game.h"
#include "support/program_runs.h"
#include "support/trade_play.h"
#include "support/xvfb_server.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::PlayedGame;
using testsupport::WaitUntil;

// The peer's event file: "<ms> <event> <details>" lines.
struct PeerEvents {
  fs::path file;
  std::vector<std::pair<std::string, std::string>> Read() const {
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream in(testsupport::ReadText(file));
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string ms, name, rest;
      words >> ms >> name;
      std::getline(words, rest);
      out.emplace_back(name, rest.empty() ? rest : rest.substr(1));
    }
    return out;
  }
  // The details of the first event `name`, once it is there.
  bool Wait(const std::string& name, std::string* details = nullptr, std::chrono::milliseconds limit = 90s) const {
    return WaitUntil(
        [&] {
          for (const auto& [n, d] : Read())
            if (n == name) {
              if (details) *details = d;
              return true;
            }
          return false;
        },
        limit);
  }
  std::vector<std::string> All(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& [n, d] : Read())
      if (n == name) out.push_back(d);
    return out;
  }
};

void Command(const fs::path& file, const std::string& word) { std::ofstream(file, std::ios::app) << word << "\n"; }

TEST(TradeWirePeer, ThePublishedRulesTradeWithTheGameAndEveryItemEndsHeldOnce) {
  if (std::system("command -v python3 > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is missing";
  const fs::path root = testsupport::FreshTempFolder("realm-e2e-wire-peer");
  const fs::path folder = root / "game";
  const std::vector<std::string> ours = {"普通盾牌", "黄铜头盔", "黄铜项链", "金创药小",
                                         "金创药中", "金创药大", "魔法药小"};
  const std::vector<std::string> theirs = {"木盾", "铁头盔", "铜护符", "布衣"};  // the peer's own list
  std::string why;
  ASSERT_TRUE(testsupport::CopyDemoWorld(folder, &why)) << why;
  why = testsupport::MakeCharacterWithBagItems(folder, "甲一", "战士", ours);
  ASSERT_TRUE(why.empty()) << why;
  PlayedGame game(folder);
  if (!game.Ok()) GTEST_SKIP() << game.Problem();
  ASSERT_TRUE(testsupport::ToMainMenu(game));

  const PeerEvents events{root / "peer-events.txt"};
  const fs::path commands = root / "peer-commands.txt";
  const fs::path holdings = root / "peer-holdings.txt";
  testsupport::ChildProgram peer("python3", "", root / "peer.log",
                                 {testsupport::SourcePath("tests/e2e/wire_peer.py").string(), events.file.string(),
                                  commands.string(), holdings.string()});
  ASSERT_TRUE(events.Wait("listening", nullptr, 20s)) << testsupport::ReadText(root / "peer.log");

  platform::Image empty;
  ASSERT_TRUE(testsupport::OpenTradeSetup(game));
  ASSERT_TRUE(testsupport::StartTradeJoin(game, "127.0.0.1"));
  ASSERT_TRUE(testsupport::WaitForTradeWindow(game, empty));
  ASSERT_TRUE(events.Wait("hello")) << testsupport::ReadText(root / "peer.log");

  // The game offers and agrees; the peer's chat "x*JY11" must stay chat.
  ASSERT_TRUE(testsupport::PutUpBagItem(game, 21, 1, empty));
  ASSERT_TRUE(testsupport::ClickAgree(game));
  ASSERT_TRUE(events.Wait("chat-done")) << testsupport::ReadText(root / "peer.log");
  {
    auto hero = testsupport::ReadSavedCharacter(folder, "甲一");
    ASSERT_TRUE(hero);
    for (const std::string& name : ours) EXPECT_EQ(testsupport::CountInBag(*hero, name), 1) << name;
    EXPECT_EQ(testsupport::TradeJournal(folder).find("交易成功"), std::string::npos)
        << "the chat made the game exchange";
  }

  // Six offers queued at once; the peer's chat line goes out while they come in.
  for (int slot = 22; slot <= 27; ++slot) ASSERT_TRUE(game.ClickControl("Form2.Iitem(" + std::to_string(slot) + ")"));
  std::string offers;
  ASSERT_TRUE(events.Wait("offers-in", &offers)) << testsupport::ReadText(root / "peer.log");
  EXPECT_TRUE(events.All("repeat").empty()) << "the peer had to repeat a message the game had not acknowledged";

  // The peer's unreadable offer and its mark: the game's agree box must not send a mark.
  std::string length;
  ASSERT_TRUE(events.Wait("unreadable-sent", &length)) << testsupport::ReadText(root / "peer.log");
  EXPECT_EQ(length, "86");
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(testsupport::ClickAgree(game));
  Command(commands, "clicked");
  std::string marks;
  ASSERT_TRUE(events.Wait("marks-after-unreadable", &marks));
  EXPECT_EQ(marks, "0") << "the game agreed to an offer it could not read";

  // The peer takes it back and offers two readable items; both agree.
  ASSERT_TRUE(events.Wait("offers-out")) << testsupport::ReadText(root / "peer.log");
  std::this_thread::sleep_for(1s);
  ASSERT_TRUE(testsupport::ClickAgree(game));
  ASSERT_TRUE(events.Wait("exchanged")) << testsupport::ReadText(root / "peer.log");
  const auto swapped = [&] {
    auto hero = testsupport::ReadSavedCharacter(folder, "甲一");
    return hero && testsupport::CountInBag(*hero, "木盾") == 1;
  };
  EXPECT_TRUE(WaitUntil(swapped, 30s)) << "the game's save never got the peer's items; log: " << game.Log();

  std::map<std::string, int> held;
  auto hero = testsupport::ReadSavedCharacter(folder, "甲一");
  ASSERT_TRUE(hero);
  for (const auto* list : {&ours, &theirs})
    for (const std::string& name : *list) held[name] += testsupport::CountInBag(*hero, name);
  std::istringstream peer_items(testsupport::ReadText(holdings));
  for (std::string name; std::getline(peer_items, name);)
    if (!name.empty()) held[name] += 1;
  for (const auto* list : {&ours, &theirs})
    for (const std::string& name : *list) EXPECT_EQ(held[name], 1) << name;
  EXPECT_EQ(held.size(), ours.size() + theirs.size()) << "an item appeared that nobody had";
  std::string repeats;
  EXPECT_TRUE(events.Wait("repeats", &repeats));
  EXPECT_EQ(repeats, "0");
  // Every acknowledgement the game sent, with the time from the peer's send; the second chat
  // line went out while the game's six offers were queued.
  for (const std::string& a : events.All("ack")) std::printf("[ wire peer ] acknowledgement of its %s ms\n", a.c_str());
  std::printf("[ wire peer ] arrivals that held more than one message: %zu\n", events.All("merged").size());

  Command(commands, "quit");
  EXPECT_TRUE(events.Wait("done", nullptr, 20s));
  EXPECT_TRUE(game.Running());
  fs::remove_all(root);
}

}  // namespace
