// A game hosting a trade over real sockets on 127.0.0.1 against a hostile peer that follows
// none of the rules: malformed messages, offer places 00, 11 and 99, oversized and half lines,
// a flood, a sudden disconnect. The game must neither crash nor stall, nor exchange (which is
// the only way the trade writes the save), nor lose or gain an item.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "flow/main_loop.h"
#include "platform/tcp.h"
#include "platform/text.h"
#include "support/headless_game.h"
#include "trade/trade_item_encoding.h"
#include "trade/trade_window.h"

namespace realm {
namespace {

ItemRecord Item(std::string name, int pic) {
  ItemRecord i;
  i.Name = std::move(name);
  i.Type = 5;
  i.Type2 = "物";
  i.Pic1 = pic;
  return i;
}

class HostilePeer : public ::testing::Test {
 protected:
  void SetUp() override {
    h.game.sys.net = std::shared_ptr<platform::Net>(platform::MakeSocketNet());
    h.game.trade.port = 0;  // any free port: other programs may hold the trade port
    h.game.hero.ID = "甲";
    h.game.hero.Items[21] = Item("金创药", 1);
    h.game.hero.Items[22] = Item("长剑", 2);
    ASSERT_TRUE(BeginTrade(h.game, {TradeRole::Host, "", "甲   普通", {}}));
    peer = platform::MakeSocketNet();
    ASSERT_TRUE(peer->Connect("127.0.0.1", h.game.net().LocalPort()));
    ASSERT_TRUE(PumpUntil([&] { return h.game.trade.session.PeerId.empty() && Connected(); }));
    ASSERT_TRUE(peer->Send(platform::Utf8ToGbk("OK乙*")));
    ASSERT_TRUE(PumpUntil([&] { return h.game.trade.session.active; }));
    // The game offers one item, so there is something a peer might try to take.
    ASSERT_TRUE(h.ui->Click("Form2.Iitem(22)"));
  }

  bool Connected() const { return peer->State() == platform::NetState::Connected; }

  // Runs the game's event dispatch and the peer's socket until `done`, at most `rounds`
  // times; the sockets need the system to move the bytes, so each round yields once.
  template <typename Done>
  bool PumpUntil(Done done, int rounds = 20000) {
    for (int i = 0; i < rounds; ++i) {
      h.clock->Advance(20);
      DispatchEvents(h.game);
      std::vector<platform::NetEvent> events;
      peer->Poll(events);
      for (const platform::NetEvent& e : events)
        if (e.kind == platform::NetEventKind::Data) received += e.data;
      if (done()) return true;
      std::this_thread::yield();
    }
    return false;
  }

  std::string LastMessage() const {
    const auto& history = h.ui->ModalHistory();
    return history.empty() ? std::string() : history.back().request.text;
  }

  void ExpectNothingTaken() {
    EXPECT_EQ(h.game.trade.session.exchanges, 0);
    EXPECT_FALSE(h.game.trade.unsaved);
    EXPECT_FALSE(std::filesystem::exists(h.game.Path("\\Save\\trade.log"))) << "a journal line was written";
    EXPECT_EQ(h.game.hero.Items[21], Item("金创药", 1));
    int in_bag = 0;
    for (int slot = kFirstBagSlot; slot <= kLastBagSlot; ++slot)
      if (!h.game.hero.Items[static_cast<size_t>(slot)].IsEmpty()) ++in_bag;
    EXPECT_EQ(in_bag + (h.game.trade.session.MyOffer[1].IsEmpty() ? 0 : 1), 2);
  }

  testsupport::HeadlessGame h;
  std::unique_ptr<platform::Net> peer;
  std::string received;
};

TEST_F(HostilePeer, MalformedMessagesAndWrongPlacesChangeNothing) {
  const std::string item = platform::Utf8ToGbk(*EncodeTradeItem(Item("金条", 3)));
  const std::vector<std::string> hostile = {"WC1*",
                                            "WC*",
                                            "JY9x*",
                                            "JY0*",
                                            "YZ0*",
                                            "YZ*",
                                            "YZ12*",
                                            "OVERX*",
                                            "OV*",
                                            "SY*",
                                            "OK丙*",
                                            "**",
                                            "*",
                                            "WC1100" + item + "*",
                                            "WC1111" + item + "*",
                                            "WC1199" + item + "*",
                                            "WC1000*",
                                            "WC1011*",
                                            "WC1099*",
                                            "WC11010*",
                                            "WC1201" + item + "*",
                                            "JY1*",
                                            "JY12*",
                                            "SY1\r\n■ 连接成功 ■*",
                                            std::string("SY1\0\x01x*", 7),
                                            "\xff\xfe\x81*",
                                            "WC1101" + item.substr(0, 40)};
  // One arrival each, as far as the sockets allow: behind a chat line, the rest of an arrival
  // is chat.
  const auto send_alone = [&](const std::string& m) {
    ASSERT_TRUE(peer->Send(m));
    PumpUntil([] { return false; }, 5);
  };
  for (const std::string& m : hostile) send_alone(m);
  // Whole acknowledgements of digits the game never used, and marks of its own: still nothing.
  for (const char* m : {"YZ1*", "YZ2*", "YZ9*", "JY11*"}) send_alone(m);
  ASSERT_TRUE(peer->Send("SY5done*"));
  ASSERT_TRUE(PumpUntil([&] { return h.ui->Get("Form2.T").text.find("乙 -> done") != std::string::npos; }));
  EXPECT_EQ(DfIm(h.game.trade.session), 0);
  EXPECT_TRUE(h.game.trade.open);
  ExpectNothingTaken();
}

TEST_F(HostilePeer, HalfLinesWaitAndOversizedLinesCloseTheLink) {
  // A message split anywhere, even inside a Chinese character, arrives whole.
  const std::string chat = platform::Utf8ToGbk("SY1你好*");
  ASSERT_TRUE(peer->Send(chat.substr(0, 4)));
  PumpUntil([] { return false; }, 50);
  ASSERT_TRUE(peer->Send(chat.substr(4)));
  ASSERT_TRUE(PumpUntil([&] { return h.ui->Get("Form2.T").text.find("乙 -> 你好") != std::string::npos; }));
  // The box waits for the player; the connection must be closed before it shows.
  bool closed_while_shown = false;
  h.ui->SetResponder([&](const platform::ModalRequest&) {
    closed_while_shown = h.game.net().State() == platform::NetState::Closed;
    return platform::ModalAnswer{};
  });
  ASSERT_TRUE(peer->Send(std::string(kMaxTradeMessageBytes + 100, 'A')));
  ASSERT_TRUE(PumpUntil([&] { return !h.game.trade.open; }));
  EXPECT_EQ(LastMessage(), "对方发送的数据超出限制，连接已断开");
  EXPECT_TRUE(closed_while_shown);
  EXPECT_FALSE(h.ui->Get("Form2").visible);
  ExpectNothingTaken();
}

// Floods of three shapes: one chat line far beyond the line limit, more marks in one arrival
// than the answers to them could leave in time, and more messages than one poll handles.
class Flood : public HostilePeer, public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(Flood, ClosesTheLinkWithoutStallingTheGame) {
  std::string flood;
  for (int i = 0; i < GetParam().second; ++i) flood += GetParam().first;
  ASSERT_TRUE(peer->Send(flood));
  // Every dispatch returns; within a bounded number of them the link is given up.
  ASSERT_TRUE(PumpUntil([&] { return !h.game.trade.open; }));
  EXPECT_EQ(LastMessage(), "对方发送的数据超出限制，连接已断开");
  ExpectNothingTaken();
}

INSTANTIATE_TEST_SUITE_P(Shapes, Flood,
                         ::testing::Values(std::pair{"SY1x*", 5000}, std::pair{"JY10*", 100},
                                           std::pair{"JY10*", 5000}));

TEST_F(HostilePeer, ASuddenDisconnectEndsTheTrade) {
  ASSERT_TRUE(peer->Send("JY11*WC1"));  // a mark, then half an offer, then gone
  ASSERT_TRUE(PumpUntil([&] { return h.game.trade.session.CDF; }));
  peer->Close();
  ASSERT_TRUE(PumpUntil([&] { return !h.game.trade.open; }));
  EXPECT_EQ(LastMessage(), "连接已断开");
  ExpectNothingTaken();
}

}  // namespace
}  // namespace realm
