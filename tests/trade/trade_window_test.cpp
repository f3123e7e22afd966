// Two games in one process, joined by the in-process link, trading through their windows:
// connecting (also when the joining side starts first), putting items up, agreeing, the
// exchange on both sides, the queue limit, dropping, and closing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "flow/main_loop.h"
#include "items/inventory_tooltip.h"
#include "platform/tcp_loopback.h"
#include "platform/text.h"
#include "support/headless_game.h"
#include "trade/trade_window.h"

namespace realm {
namespace {

ItemRecord Item(std::string name, int pic) {
  ItemRecord i;
  i.Name = std::move(name);
  i.Type = 5;
  i.Type2 = "物";
  i.Pic1 = pic;
  i.Weight = 2;
  i.Money = 100;
  return i;
}

// Control Iitem(n) stands for hero.Items[n], so a click on Iitem(22) acts on Items[22]. The
// network ends are kept beside the games so that a test can disturb the link behind a window's
// back.
class TwoTraders : public ::testing::Test {
 protected:
  void SetUp() override {
    auto pair = platform::MakeLoopbackPair();
    host_net = pair.a;
    join_net = pair.b;
    host.game.sys.net = host_net;
    join.game.sys.net = join_net;
    host.game.hero.Items[21] = Item("金创药", 1);
    host.game.hero.Items[22] = Item("长剑", 2);
    join.game.hero.Items[21] = Item("布衣", 3);
  }
  // Runs both games' event dispatch with the clocks `ms` further on.
  void Step(uint32_t ms = 100) {
    // Both clocks move before either game runs, and the host runs first. Whatever the joiner sends
    // in one step can therefore reach the host only in the next one.
    host.clock->Advance(ms);
    join.clock->Advance(ms);
    DispatchEvents(host.game);
    DispatchEvents(join.game);
  }
  void StepFor(uint32_t ms) {
    // Rounds up to whole steps of 100 ms: 2500 gives 25 steps, and 250 would give 3.
    for (uint32_t t = 0; t < ms; t += 100) Step();
  }
  void StartHost() { ASSERT_TRUE(BeginTrade(host.game, {TradeRole::Host, "", "甲   普通", {}})); }
  void StartJoin() { ASSERT_TRUE(BeginTrade(join.game, {TradeRole::Join, "127.0.0.1", "乙   专家", {}})); }
  // A failing ASSERT in this helper returns from the helper only; the calling test carries on.
  void Connect() {
    StartHost();
    StartJoin();
    // Longer than the 2000 ms between a joiner's attempts, so at least one attempt falls inside
    // the wait.
    StepFor(2500);
    ASSERT_TRUE(host.game.trade.session.active);
    ASSERT_TRUE(join.game.trade.session.active);
  }
  static std::string Log(testsupport::HeadlessGame& h) { return h.ui->Get("Form2.T").text; }
  static bool Click(testsupport::HeadlessGame& h, std::string_view name,
                    platform::MouseButton button = platform::MouseButton::Left) {
    return h.ui->Click(std::string("Form2.") + std::string(name), button);
  }
  static std::string LastMessage(testsupport::HeadlessGame& h) {
    const auto& history = h.ui->ModalHistory();
    return history.empty() ? std::string() : history.back().request.text;
  }

  testsupport::HeadlessGame host;
  testsupport::HeadlessGame join;
  std::shared_ptr<platform::LoopbackNet> host_net;
  std::shared_ptr<platform::LoopbackNet> join_net;
};

TEST_F(TwoTraders, ConnectAndSayHello) {
  Connect();
  // The joiner started with "乙   专家", yet the peer knows it as "乙": what follows the blanks is not
  // part of the id.
  EXPECT_EQ(host.game.trade.session.PeerId, "乙");
  EXPECT_EQ(join.game.trade.session.PeerId, "甲");
  for (auto* h : {&host, &join}) {
    EXPECT_NE(Log(*h).find("■ 连接成功 可以进行交易 ■ "), std::string::npos);
    EXPECT_TRUE(h->ui->Get("Form2").visible);
  }
  EXPECT_NE(Log(host).find("您选择使用『 甲    』进行交易\r\n您的IP地址：127.0.0.1\r\n等待加入 …"), std::string::npos);
  EXPECT_NE(Log(join).find("连接到：127.0.0.1"), std::string::npos);
}

TEST_F(TwoTraders, JoinerStartedFirstCountsItsAttempts) {
  StartJoin();
  StepFor(4100);  // two attempts, nobody listening
  EXPECT_NE(Log(join).find("■ 连接主机失败，进行第1次重试 ■"), std::string::npos);
  EXPECT_NE(Log(join).find("■ 连接主机失败，进行第2次重试 ■"), std::string::npos);
  StartHost();
  // Attempts come 2000 ms apart, so after 4100 ms the next is due at about 6000, and this wait
  // runs to 6600.
  StepFor(2500);
  EXPECT_TRUE(join.game.trade.session.active);
  EXPECT_TRUE(host.game.trade.session.active);
  EXPECT_NE(Log(host).find("■ 连接成功 可以进行交易 ■ "), std::string::npos);
}

TEST_F(TwoTraders, JoinerGivesUpAfterTheEleventhFailure) {
  StartJoin();
  // The eleventh attempt fails at about 22000 ms; the extra 500 ms is margin.
  StepFor(2000 * 11 + 500);
  EXPECT_EQ(LastMessage(join), "连接失败！结束交易！");
  EXPECT_FALSE(join.ui->Get("Form2").visible);
  EXPECT_FALSE(join.game.trade.open);
}

TEST_F(TwoTraders, BagClicksBeforeTheHelloDoNothing) {
  StartHost();
  // The window is already open and takes the click, but without an active session the item stays
  // in its slot and nothing is queued.
  ASSERT_TRUE(Click(host, "Iitem(21)"));
  EXPECT_EQ(host.game.hero.Items[21].Name, "金创药");
  EXPECT_TRUE(host.game.trade.session.SendList.empty());
}

TEST_F(TwoTraders, BothAgreeAndEachSideEndsWithTheOthersItems) {
  Connect();
  ASSERT_TRUE(Click(host, "Iitem(22)"));
  ASSERT_TRUE(Click(join, "Iitem(21)"));
  StepFor(1500);
  // Offer slots count from 1, so the first item put up is found at index 1 on the peer's side.
  EXPECT_EQ(join.game.trade.session.PeerOffer[1], Item("长剑", 2));
  EXPECT_EQ(host.game.trade.session.PeerOffer[1], Item("布衣", 3));
  ASSERT_TRUE(Click(host, "CMY"));
  StepFor(1000);
  // CMY is a side's own mark and CDF the peer's, so the host's click on CMY shows up as the
  // joiner's CDF.
  EXPECT_TRUE(join.ui->Get("Form2.CDF").Checked());
  ASSERT_TRUE(Click(join, "CMY"));
  StepFor(1500);

  // The host's slot 21 was never offered and stays as it was. Slot 22 was emptied by the offer and
  // takes the 布衣, while the joiner's freed slot 21 takes the 长剑, which leaves its 22 empty.
  EXPECT_EQ(host.game.hero.Items[21], Item("金创药", 1));
  EXPECT_EQ(host.game.hero.Items[22], Item("布衣", 3));
  EXPECT_EQ(join.game.hero.Items[21], Item("长剑", 2));
  EXPECT_TRUE(join.game.hero.Items[22].IsEmpty());
  for (auto* h : {&host, &join}) {
    const TradeSession& s = h->game.trade.session;
    EXPECT_EQ(DfIm(s), 0);
    for (const ItemRecord& mine : s.MyOffer) EXPECT_TRUE(mine.IsEmpty());
    EXPECT_FALSE(s.CMY);
    EXPECT_FALSE(s.CDF);
    EXPECT_NE(Log(*h).find("※ 交易成功 ※"), std::string::npos);
    // Exactly one exchange each.
    EXPECT_EQ(Log(*h).find("※ 交易成功 ※"), Log(*h).rfind("※ 交易成功 ※"));
  }
}

TEST_F(TwoTraders, AnotherItemAfterOneMarkUnchecksBoth) {
  Connect();
  ASSERT_TRUE(Click(host, "Iitem(22)"));
  StepFor(1000);
  ASSERT_TRUE(Click(join, "CMY"));
  StepFor(1000);
  // Proves that the mark had arrived. Otherwise the later check that it is gone would pass even if
  // it had never been set.
  ASSERT_TRUE(host.game.trade.session.CDF);
  ASSERT_TRUE(Click(host, "Iitem(21)"));
  StepFor(1500);
  EXPECT_FALSE(host.game.trade.session.CDF);
  EXPECT_FALSE(join.game.trade.session.CMY);
  EXPECT_FALSE(join.ui->Get("Form2.CMY").Checked());
  // Only the marks are withdrawn. Both host items, first from slot 22 and then from 21, still
  // stand in the joiner's view, hence 2.
  EXPECT_EQ(DfIm(join.game.trade.session), 2);
}

TEST_F(TwoTraders, AMarkClickWithTwoQueuedIsRefusedAndSendsNothing) {
  Connect();
  ASSERT_TRUE(Click(host, "Iitem(21)"));
  ASSERT_TRUE(Click(host, "Iitem(22)"));
  // No time is stepped between the two clicks, so both messages are still waiting; a step here
  // could drain the queue and let the mark through.
  ASSERT_EQ(QueuedCount(host.game.trade.session), 2u);
  ASSERT_TRUE(Click(host, "CMY"));
  EXPECT_NE(Log(host).find("■ 任务忙 请放慢速度  ■"), std::string::npos);
  EXPECT_EQ(QueuedCount(host.game.trade.session), 2u);
  EXPECT_FALSE(host.game.trade.session.CMY);
  // The click itself would tick the box, so a refusal also has to take the tick back to keep it in
  // line with the session's CMY.
  EXPECT_FALSE(host.ui->Get("Form2.CMY").Checked());
}

TEST_F(TwoTraders, ChatWithAStarArrivesWholeWithTheStarMadeHarmless) {
  Connect();
  ASSERT_TRUE(host.ui->Type("Form2.Tsay", "五*折"));
  ASSERT_TRUE(Click(host, "Command1"));
  EXPECT_EQ(host.ui->Get("Form2.Tsay").text, "");
  // This label sends a ready-made phrase. It follows the typed line without a step in between, so
  // the expected log also checks that the two arrive in order.
  ASSERT_TRUE(Click(host, "Label1(1)"));
  StepFor(1500);
  // Our own chat never carries "*": a reader that ends messages at it finds no command.
  EXPECT_NE(Log(join).find("\r\n甲 -> 五＊折\r\n甲 -> 非常感谢"), std::string::npos);
  EXPECT_NE(Log(host).find("\r\n五＊折"), std::string::npos);
}

TEST_F(TwoTraders, DroppingDestroysTheBagItem) {
  Connect();
  ASSERT_TRUE(Click(host, "Iitem(22)", platform::MouseButton::Right));
  EXPECT_TRUE(host.ui->Get("Form2.Plost").visible);
  // The right click only opens the question and queues nothing for the peer. The item goes when
  // Command2 confirms.
  EXPECT_TRUE(host.game.trade.session.SendList.empty());
  ASSERT_TRUE(Click(host, "Command2"));
  EXPECT_TRUE(host.game.hero.Items[22].IsEmpty());
  EXPECT_FALSE(host.ui->Get("Form2.Plost").visible);
}

TEST_F(TwoTraders, AForgedItemCannotBePutUpButCanBeDropped) {
  host.game.hero.Items[23] = Item("裁决", 4);
  // A dzlevel above 0 is what bars the item here; the offer is refused, but the drop panel still
  // opens for it.
  host.game.hero.Items[23].dzlevel = 2;
  Connect();
  ASSERT_TRUE(Click(host, "Iitem(23)"));
  EXPECT_NE(Log(host).find("★ 不能交易锻造后的装备 ★"), std::string::npos);
  EXPECT_TRUE(host.game.trade.session.MyOffer[1].IsEmpty());
  ASSERT_TRUE(Click(host, "Iitem(23)", platform::MouseButton::Right));
  EXPECT_TRUE(host.ui->Get("Form2.Plost").visible);
  ASSERT_TRUE(Click(host, "Command4"));  // cancel keeps it
  EXPECT_EQ(host.game.hero.Items[23].Name, "裁决");
}

TEST_F(TwoTraders, ClosingSaysGoodbyeAndThePeerCloses) {
  Connect();
  ASSERT_TRUE(Click(host, "Command6"));
  EXPECT_FALSE(host.ui->Get("Form2").visible);
  // One step is enough, as the joiner learns of the end from the connection and not from a
  // timeout.
  Step();
  EXPECT_EQ(LastMessage(join), "对方已断开连接，交易结束。");
  EXPECT_FALSE(join.ui->Get("Form2").visible);
  EXPECT_FALSE(join.game.trade.open);
}

TEST_F(TwoTraders, EveryControlLiesInsideTheWindow) {
  StartHost();
  const platform::Control& form = host.ui->Get("Form2");
  // Both rectangles are in screen coordinates, so they compare directly; a control that touches
  // the edge still counts as inside.
  const platform::Rect client = form.ScreenRect();
  for (const char* name : {"Tsay", "Command1", "Command3", "Command6", "Frame1", "T", "CMY", "CDF", "Iitem(56)",
                           "Idf(10)", "Imy(10)", "ItemInf(2)"}) {
    const platform::Rect r = host.ui->Get(std::string("Form2.") + name).ScreenRect();
    EXPECT_TRUE(r.left >= client.left && r.right <= client.right && r.top >= client.top && r.bottom <= client.bottom)
        << name << " is cut off";
  }
}

TEST_F(TwoTraders, TheCloseBoxEndsTheTradeLikeTheButton) {
  Connect();
  const platform::Rect r = host.ui->Get("Form2").ScreenRect();
  platform::Event down;
  down.kind = platform::EventKind::MouseDown;
  down.button = platform::MouseButton::Left;
  down.x = r.right - 8;  // the box at the right end of the title bar
  down.y = r.top + 8;
  // The close box is reached by position, so a raw mouse event is sent in place of a click on a
  // named control.
  host.ui->HandleEvent(down);
  EXPECT_FALSE(host.ui->Get("Form2").visible);
  Step();
  EXPECT_EQ(LastMessage(join), "对方已断开连接，交易结束。");
}

TEST_F(TwoTraders, TheDropPanelDestroysOnlyTheItemItShowed) {
  Connect();
  ASSERT_TRUE(Click(host, "Iitem(22)", platform::MouseButton::Right));
  ASSERT_TRUE(host.ui->Get("Form2.Plost").visible);
  // The bag waits while the panel asks.
  ASSERT_TRUE(Click(host, "Iitem(21)"));
  EXPECT_TRUE(host.game.trade.session.MyOffer[1].IsEmpty());
  // Another item lands in the slot meanwhile (as an exchange would put it there).
  host.game.hero.Items[22] = Item("宝石", 9);
  ASSERT_TRUE(Click(host, "Command2"));
  // Confirming compares the slot with the item the panel was opened for. It finds 宝石 where 长剑 was,
  // leaves it alone and still closes the panel.
  EXPECT_EQ(host.game.hero.Items[22], Item("宝石", 9));
  EXPECT_FALSE(host.ui->Get("Form2.Plost").visible);
}

TEST_F(TwoTraders, AFailedSendStillSavesTheExchangeThatArrivedWithIt) {
  Connect();
  ASSERT_TRUE(Click(host, "Iitem(22)"));
  ASSERT_TRUE(Click(join, "Iitem(21)"));
  StepFor(1000);
  ASSERT_TRUE(Click(host, "CMY"));
  StepFor(1000);  // the joiner acknowledges the host's mark
  ASSERT_TRUE(Click(join, "CMY"));
  // The joiner's mark leaves; the host's acknowledgement of it cannot be sent.
  host_net->SetSendFailure(true);
  // The joiner has to run first so that its mark is out before the host's single dispatch. Step
  // would run the host first and split the arrival and the failed reply over two steps.
  join.clock->Advance(400);
  DispatchEvents(join.game);
  host.clock->Advance(100);
  DispatchEvents(host.game);
  // The exchange counts although the reply failed in the same dispatch: what has arrived must be
  // applied before the failure ends the trade.
  EXPECT_EQ(host.game.trade.session.exchanges, 1);
  EXPECT_EQ(host.game.hero.Items[22], Item("布衣", 3));
  EXPECT_NE(Log(host).find("※ 交易成功 ※"), std::string::npos);
}

TEST_F(TwoTraders, AnUnsavedExchangeKeepsTheWindowOpenToSaveAgain) {
  Connect();  // the fixture games have no save file, so every save fails
  ASSERT_TRUE(Click(host, "Iitem(22)"));
  StepFor(1000);
  ASSERT_TRUE(Click(host, "CMY"));
  StepFor(1000);
  // The joiner has put up nothing; a one-sided trade goes through as well.
  ASSERT_TRUE(Click(join, "CMY"));
  StepFor(1500);
  ASSERT_EQ(host.game.trade.session.exchanges, 1);
  EXPECT_TRUE(host.game.trade.unsaved);
  // Declining to save again keeps the window.
  ASSERT_TRUE(Click(host, "Command6"));
  // No responder is set yet, and the answer given without one counts as declining.
  EXPECT_EQ(LastMessage(host), "交易结果还没有写入存档，现在重新存档吗？");
  EXPECT_TRUE(host.ui->Get("Form2").visible);
  // The connection ending does not take the window either.
  join_net->Close();
  StepFor(500);
  // trade.open and the window's visibility are separate here: the trade is over, but the window
  // must stay because it is the way to another save.
  EXPECT_FALSE(host.game.trade.open);
  EXPECT_TRUE(host.ui->Get("Form2").visible);
  // Now the answer is Yes, but the save fails again. The unsaved result therefore still holds the
  // window open.
  host.ui->SetResponder([](const platform::ModalRequest&) {
    return platform::ModalAnswer{platform::MsgResult::Yes, {}};
  });
  ASSERT_TRUE(Click(host, "Command6"));
  EXPECT_EQ(LastMessage(host), "存档失败！交易结果仍未写入存档。");
  EXPECT_TRUE(host.ui->Get("Form2").visible);
}

TEST_F(TwoTraders, SameIdRefusesTheTradeWithTheConnectionAlreadyClosed) {
  StartHost();
  ASSERT_TRUE(BeginTrade(join.game, {TradeRole::Join, "127.0.0.1", "甲   普通", {}}));
  // The box waits for the player; by then the connection must be gone, not left unread.
  bool closed_while_shown = false;
  // The responder runs while the box is up and samples the state at that moment. A check after
  // StepFor could not tell whether the connection closed before or after the answer.
  join.ui->SetResponder([&](const platform::ModalRequest&) {
    closed_while_shown = join_net->State() != platform::NetState::Connected && !join.game.trade.open;
    return platform::ModalAnswer{};
  });
  StepFor(2500);
  EXPECT_EQ(LastMessage(join), "双方的角色名重复，不能进行交易！");
  EXPECT_TRUE(closed_while_shown);
  EXPECT_FALSE(join.game.trade.open);
}

TEST_F(TwoTraders, MessagesLeaveOneAtATimeForAPeerThatReadsEachArrivalAsOne) {
  // The joining end is a bare connection that hands over everything arrived since its last
  // read as one arrival, as a peer reading the socket would.
  StartHost();
  join_net->SetDelivery(platform::LoopbackDelivery::Coalesced);
  // Connects straight to the host's port without BeginTrade, so no second game answers and the
  // test writes the peer's messages itself.
  ASSERT_TRUE(join_net->Connect("127.0.0.1", host_net->LocalPort()));
  std::vector<std::string> arrivals;
  const auto read = [&] {
    std::vector<platform::NetEvent> events;
    join_net->Poll(events);
    for (const platform::NetEvent& e : events)
      if (e.kind == platform::NetEventKind::Data) arrivals.push_back(e.data);
  };
  read();
  DispatchEvents(host.game);
  read();
  // Text travels as GBK, and "*" ends a message. This hello is what makes the host's session
  // active.
  ASSERT_TRUE(join_net->Send(platform::Utf8ToGbk("OK乙*")));
  DispatchEvents(host.game);
  ASSERT_TRUE(host.game.trade.session.active);
  // Three marks in one arrival: three acknowledgements, each in an arrival of its own.
  ASSERT_TRUE(join_net->Send("JY10*JY20*JY30*"));
  // Ten passes of 31 ms with a read after each. If two replies left in one pass, the coalesced
  // read would return them as a single "YZ1*YZ2*" and the comparison would fail.
  for (int pass = 0; pass < 10; ++pass) {
    host.clock->Advance(31);
    DispatchEvents(host.game);
    read();
  }
  // The first digit after JY comes back after YZ, so JY20 is answered by YZ2, and the replies keep
  // the order of the marks.
  EXPECT_EQ(arrivals, (std::vector<std::string>{platform::Utf8ToGbk("OK甲*"), "YZ1*", "YZ2*", "YZ3*"}));
}

TEST_F(TwoTraders, ABrokenConnectionEndsTheTrade) {
  Connect();
  // A break carries no goodbye, so the message differs from the one shown when the peer closes its
  // window.
  host_net->Break();
  Step();
  EXPECT_EQ(LastMessage(host), "连接已断开");
  EXPECT_FALSE(host.game.trade.open);
}

TEST_F(TwoTraders, OwnChatBeyondTheLimitKeepsTheLogsTail) {
  Connect();
  // Lines are cut to what the peer's line limit always holds.
  const std::string line(kMaxChatChars, 'x');
  // Each round adds kMaxChatChars characters and a line break to the log, and 85 rounds are enough
  // to push out its first lines. The typed "yyy" must be cut off and never appear.
  for (int i = 0; i < 85; ++i) {
    ASSERT_TRUE(host.ui->Type("Form2.Tsay", line + "yyy"));
    ASSERT_TRUE(Click(host, "Command1"));
    // Lets the queue empty between lines; sending without a pause would soon be refused as busy.
    StepFor(500);
  }
  const std::string log = Log(host);
  EXPECT_LE(log.size(), static_cast<size_t>(kLogMaxChars));
  EXPECT_EQ(log.find("您选择使用"), std::string::npos);  // the oldest lines are gone
  // The 2 stands for the "\r\n" before the line. Comparing the tail shows that trimming takes text
  // from the front and leaves the newest line whole.
  EXPECT_EQ(log.substr(log.size() - line.size() - 2), "\r\n" + line);
  const std::string peer_tail = "\r\n甲 -> " + line;
  EXPECT_EQ(Log(join).substr(Log(join).size() - peer_tail.size()), peer_tail);
}

TEST_F(TwoTraders, HelpAndRefusalsBeforeTheLink) {
  StartHost();
  ASSERT_TRUE(Click(host, "Command3"));
  EXPECT_NE(Log(host).find("\r\n\r\n\r\n■和对方建立连接后：\r\n■\r\n■鼠标左键单击道具栏中的道具"), std::string::npos);
  EXPECT_EQ(Log(host).substr(Log(host).size() - 2), "\r\n");
  for (const char* control : {"Command1", "Label1(0)", "CMY"}) {
    ASSERT_TRUE(Click(host, control)) << control;
    const std::string log = Log(host);
    // Compares the end of the log instead of searching it, because a search would also find the
    // refusal of the control before.
    EXPECT_EQ(log.substr(log.size() - std::string("■ 没有连接 请稍后 ■").size()), "■ 没有连接 请稍后 ■") << control;
  }
  EXPECT_FALSE(host.ui->Get("Form2.CMY").Checked());
}

TEST_F(TwoTraders, HoveringDescribesItemsAndEmptySlotsKeepTheLines) {
  host.game.hero.Items[22].Dc = 3;
  host.game.hero.Items[22].DcMax = 9;
  StartHost();
  // Sends a mouse move 2 pixels inside the control's top left corner, without any button.
  auto hover = [this](std::string_view name) {
    const platform::Rect r = host.ui->Get(name).ScreenRect();
    platform::Event e;
    e.kind = platform::EventKind::MouseMove;
    e.x = r.left + 2;
    e.y = r.top + 2;
    host.ui->HandleEvent(e);
  };
  hover("Form2.Iitem(22)");
  // Kept as a copy, so it can be compared after the pointer has moved on to an empty slot.
  const std::string line1 = host.ui->Get("Form2.ItemInf(1)").text;
  EXPECT_NE(line1.find("长剑"), std::string::npos);
  // The same two lines as the inventory's description of the item.
  EXPECT_EQ(line1, ItemNameLine(host.game.hero.Items[22]));
  const std::string line2 = host.ui->Get("Form2.ItemInf(2)").text;
  EXPECT_EQ(line2, ItemValuesLine(host.game.hero.Items[22]));
  EXPECT_NE(line2.find("攻击 3-9"), std::string::npos);
  hover("Form2.Iitem(30)");  // empty: the lines stay
  EXPECT_EQ(host.ui->Get("Form2.ItemInf(1)").text, line1);
}

// The lines described an item put up for the trade long after it had left the bag slot.
TEST_F(TwoTraders, AnItemPutUpTakesItsDescriptionAlong) {
  Connect();
  const platform::Rect r = host.ui->Get("Form2.Iitem(22)").ScreenRect();
  platform::Event e;
  e.kind = platform::EventKind::MouseMove;
  e.x = r.left + 2;
  e.y = r.top + 2;
  host.ui->HandleEvent(e);
  // Makes sure there is a description to lose. The test sends no further mouse move, so the lines
  // must be cleared by the click that puts the item up.
  ASSERT_NE(host.ui->Get("Form2.ItemInf(1)").text, "");
  ASSERT_TRUE(Click(host, "Iitem(22)"));
  ASSERT_TRUE(host.game.hero.Items[22].IsEmpty());
  EXPECT_EQ(host.ui->Get("Form2.ItemInf(1)").text, "");
  EXPECT_EQ(host.ui->Get("Form2.ItemInf(2)").text, "");
}

}  // namespace
}  // namespace realm
