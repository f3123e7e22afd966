// The trade protocol without sockets: message forms, the item encoding, the framing of the
// byte stream, and the offer / agree / exchange rules against hostile and out-of-order input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "trade/trade_framing.h"
#include "trade/trade_item_encoding.h"
#include "trade/trade_message.h"
#include "trade/trade_session.h"

namespace realm {
namespace {

// Checks the trade code layer by layer, from the text of one item up to a complete exchange
// between two peers. The session tests hand received text to a `TradeSession` together with an
// item table and a fixed clock, then read the results: immediate actions collect in `out`, while
// messages waiting for the pump sit in `SendList` without their digit. Actions of earlier steps
// stay in `out`, so tests clear it before the step they measure. A hello must be received first,
// since offers, chat, marks and acknowledgements are ignored until then.
ItemRecord Sword() {
  ItemRecord i;
  i.Name = "青铜剑";
  i.Type = 20;
  i.Type2 = "武";
  i.DcSpeed = 3;
  i.Nb = 1;
  i.Acc = 2;
  i.Weight = 15;
  i.MaBi = 4;
  i.XiHP = 5;
  i.Luck = 6;
  i.zd = 7;
  i.SP = 8;
  i.JP = 9;
  i.Pic1 = 123;
  i.Pic2 = 45;
  i.Hp = 1;
  i.Mp = 2;
  i.Dc = 3;
  i.DcMax = 999;
  i.Mc = 5;
  i.McMax = 6;
  i.Df = 7;
  i.DfMax = 8;
  i.Mf = 9;
  i.MfMax = 10;
  i.NdDc = 11;
  i.NdMc = 12;
  i.NdLevel = 13;
  i.Money = 99999;
  i.Ex = 4321;
  return i;
}

// Sets a name, a Type and a one-character Type2, which is enough for the encoder to accept the
// item. The remaining fields keep the defaults of `ItemRecord`.
ItemRecord Named(std::string name) {
  ItemRecord i;
  i.Name = std::move(name);
  i.Type = 1;
  i.Type2 = "药";
  return i;
}

// --- item encoding --------------------------------------------------------------------------

TEST(TradeItemEncoding, FieldsSitAtTheirWirePositions) {
  const std::optional<std::string> e = EncodeTradeItem(Sword());
  ASSERT_TRUE(e);
  EXPECT_EQ(platform::CharCount(*e), kTradeItemChars);
  // Payload positions count from the mark and the place; the item starts at position 4.
  const std::string payload = "101" + *e;
  // Positions count characters from 1, not bytes. A Chinese character therefore advances the
  // position by one, although it takes three bytes in UTF-8.
  auto at = [&](int pos, int n) { return platform::Mid(payload, pos, n); };
  // The name is padded on the left to ten characters: seven blanks and three characters here.
  EXPECT_EQ(at(4, 10), "       青铜剑");
  EXPECT_EQ(at(14, 2), "20");
  EXPECT_EQ(at(16, 1), "武");
  // Three one-digit fields stand side by side: DcSpeed 3, Nb 1 and Acc 2 give "312".
  EXPECT_EQ(at(17, 3), "312");
  EXPECT_EQ(at(20, 2), "15");
  EXPECT_EQ(at(22, 2), "04");  // MaBi before XiHP
  EXPECT_EQ(at(24, 2), "05");
  EXPECT_EQ(at(36, 3), "123");
  EXPECT_EQ(at(39, 3), "045");
  EXPECT_EQ(at(51, 3), "999");
  // 99999 is the largest value five digits can hold. One more is refused by the encoder, as a
  // later test checks.
  EXPECT_EQ(at(81, 5), "99999");
  EXPECT_EQ(at(86, 5), "04321");
  EXPECT_EQ(platform::CharCount(payload), 90);
}

TEST(TradeItemEncoding, RoundTripsNamesOfEveryLength) {
  // The lengths run from one character to the full ten, where no padding is left. "Ab cD" shows
  // that removing the padding leaves a blank inside the name alone.
  for (const char* name : {"药", "金创药", "十个字的名字十个字的", "Ab cD"}) {
    ItemRecord item = Sword();
    item.Name = name;
    const std::optional<std::string> e = EncodeTradeItem(item);
    ASSERT_TRUE(e) << name;
    const std::optional<ItemRecord> back = DecodeTradeItem(*e);
    ASSERT_TRUE(back) << name;
    EXPECT_EQ(*back, item) << name;
  }
}

TEST(TradeItemEncoding, GroundPositionIsNotCarriedAndEmptyType2IsABlank) {
  ItemRecord item = Named("药");
  item.GroundX = 5;
  item.Type2.clear();
  const std::optional<ItemRecord> back = DecodeTradeItem(*EncodeTradeItem(item));
  ASSERT_TRUE(back);
  // The decoded item comes back with GroundX 0, so the expected item is reset before the
  // comparison. Type2 stays empty in it: the blank on the wire has to decode to an empty string
  // again.
  item.GroundX = 0;
  EXPECT_EQ(*back, item);
}

TEST(TradeItemEncoding, RefusesWhatTheWireCannotCarry) {
  // Each change pushes one field of an otherwise encodable item past its limit, so a refusal can
  // be traced to that field. Type has two digits, which makes 100 too wide, and a star inside a
  // name would be read as the end of the offer message.
  struct Case {
    const char* what;
    void (*change)(ItemRecord&);
  } cases[] = {
      {"empty name", [](ItemRecord& i) { i.Name.clear(); }},
      {"eleven characters", [](ItemRecord& i) { i.Name = "十一个字的名字十一个字"; }},
      {"star in name", [](ItemRecord& i) { i.Name = "a*b"; }},
      {"line break in name", [](ItemRecord& i) { i.Name = "a\nb"; }},
      {"two-character Type2", [](ItemRecord& i) { i.Type2 = "武器"; }},
      {"Type 100", [](ItemRecord& i) { i.Type = 100; }},
      {"negative Hp", [](ItemRecord& i) { i.Hp = -1; }},
      {"DcSpeed 10", [](ItemRecord& i) { i.DcSpeed = 10; }},
      {"Money 100000", [](ItemRecord& i) { i.Money = 100000; }},
      {"Ex 100000", [](ItemRecord& i) { i.Ex = 100000; }},
  };
  for (const Case& c : cases) {
    // Starts from a new copy for each case, so one broken field does not carry over into the next.
    ItemRecord item = Sword();
    c.change(item);
    EXPECT_FALSE(EncodeTradeItem(item)) << c.what;
  }
}

TEST(TradeItemEncoding, DecodeRejectsBrokenFields) {
  const std::string good = *EncodeTradeItem(Sword());
  // The broken texts are spliced by character position within the item, which is three less than
  // the payload position. For Type, `Left(good, 10)` keeps the name, "2x" replaces characters 11
  // and 12, and `Mid(good, 13)` continues at Type2; the length stays right, so the letter itself
  // must cause the refusal.
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"one short", platform::Left(good, kTradeItemChars - 1)},
      {"one long", good + "0"},
      {"blank name", std::string(10, ' ') + platform::Mid(good, 11)},
      {"letter in Type", platform::Left(good, 10) + "2x" + platform::Mid(good, 13)},
      {"sign in Money", platform::Left(good, 78) + "-9999" + platform::Mid(good, 84)},
      {"blank in Ex", platform::Left(good, 83) + "1 234"},
      {"control Type2", platform::Left(good, 12) + "\t" + platform::Mid(good, 14)},
      {"empty", ""},
  };
  for (const Case& c : cases) EXPECT_FALSE(DecodeTradeItem(c.text)) << c.what;
}

// --- messages -------------------------------------------------------------------------------

TEST(TradeMessage, BuildsEveryKind) {
  EXPECT_EQ(BuildHello("张三"), "OK张三*");
  EXPECT_EQ(BuildChat("你好*"), "SY你好**");
  EXPECT_EQ(BuildOfferEmptied(3), "WC003*");
  EXPECT_EQ(BuildOfferEmptied(10), "WC010*");
  EXPECT_EQ(BuildAgree(true), "JY1*");
  EXPECT_EQ(BuildAgree(false), "JY0*");
  EXPECT_EQ(BuildAck(7), "YZ7*");
  // The digit goes in directly after the two-letter mark and before the payload, so "JY1*" under
  // digit 4 becomes "JY41*". Offers and marks are built without a digit because it is chosen only
  // when they are sent; an acknowledgement is built with the digit it answers.
  EXPECT_EQ(WithDigit("JY1*", 4), "JY41*");
  EXPECT_EQ(WithDigit("WC003*", 9), "WC9003*");
  const std::optional<std::string> offer = BuildOfferFilled(10, Sword());
  ASSERT_TRUE(offer);
  // After "WC" comes 1 for a filled place, then the place as two digits, here 10. An emptied place
  // carries 0 instead, as in "WC010*".
  EXPECT_EQ(platform::Left(*offer, 5), "WC110");
  EXPECT_EQ(platform::CharCount(*offer), 2 + 90 + 1);
  EXPECT_FALSE(BuildOfferFilled(0, Sword()));
  EXPECT_FALSE(BuildOfferFilled(11, Sword()));
}

TEST(TradeMessage, ParsesEveryKindAndRejectsBrokenOnes) {
  using T = TradeMessageType;
  // For rows with `ok` false the last three columns are placeholders and are not compared. A
  // well-terminated text with an unfamiliar mark parses as Unknown instead of failing. The payload
  // excludes the mark, the digit and just the final star, so "SY3a*b*" yields "a*b".
  struct Case {
    std::string text;
    bool ok;
    T type;
    int digit;
    std::string payload;
  } cases[] = {
      {"OK李四*", true, T::Hello, 0, "李四"},
      {"SY3a*b*", true, T::Chat, 3, "a*b"},
      {"SY1*", true, T::Chat, 1, ""},
      {"WC2005*", true, T::Offer, 2, "005"},
      {"JY91*", true, T::Agree, 9, "1"},
      {"YZ5*", true, T::Ack, 5, ""},
      {"OVER*", true, T::Goodbye, 0, ""},
      {"XX1*", true, T::Unknown, 0, ""},
      {"*", true, T::Unknown, 0, ""},
      {"OK李四", false, T::Hello, 0, ""},  // no final star
      {"", false, T::Hello, 0, ""},
      {"OK*", false, T::Hello, 0, ""},  // no id
      {"OK" + std::string(21, 'a') + "*", false, T::Hello, 0, ""},
      {"OKa\nb*", false, T::Hello, 0, ""},
      {"SY0hi*", false, T::Chat, 0, ""},  // digit 0
      {"SYxhi*", false, T::Chat, 0, ""},
      {"JY*", false, T::Agree, 0, ""},
      {"YZ*", false, T::Ack, 0, ""},
      {"YZ:*", false, T::Ack, 0, ""},  // digit past 9
      {"YZ12*", false, T::Ack, 0, ""},
      {"OVERX*", false, T::Goodbye, 0, ""},
  };
  for (const Case& c : cases) {
    const std::optional<TradeMessage> m = ParseTradeMessage(c.text);
    ASSERT_EQ(m.has_value(), c.ok) << c.text;
    if (!m) continue;
    EXPECT_EQ(m->type, c.type) << c.text;
    EXPECT_EQ(m->digit, c.digit) << c.text;
    EXPECT_EQ(m->payload, c.payload) << c.text;
  }
}

TEST(TradeMessage, OfferPayloads) {
  const std::string item = *EncodeTradeItem(Sword());
  // The first character tells filled from emptied and the next two give the place, so "010" means
  // that place 10 was emptied.
  EXPECT_EQ(ParseOfferPayload("010")->place, 10);
  EXPECT_FALSE(ParseOfferPayload("010")->filled);
  const std::optional<OfferChange> filled = ParseOfferPayload("102" + item);
  ASSERT_TRUE(filled);
  EXPECT_TRUE(filled->filled);
  EXPECT_EQ(filled->place, 2);
  EXPECT_EQ(filled->item, Sword());
  // These cover places outside 1 to 10, a sign in the place, wrong lengths, an unknown first
  // character, a filled place with no item, and an item one character too long.
  const std::vector<std::string> bad_payloads = {
      "000", "011", "099", "0-1", "01", "0010", "201", "101", "101" + item + "x"};
  for (const std::string& bad : bad_payloads) {
    EXPECT_FALSE(ParseOfferPayload(bad)) << bad;
  }
  EXPECT_EQ(ParseAgreePayload("1"), true);
  EXPECT_EQ(ParseAgreePayload("0"), false);
  EXPECT_FALSE(ParseAgreePayload("2"));
  EXPECT_FALSE(ParseAgreePayload("11"));
}

// --- framing --------------------------------------------------------------------------------

TEST(TradeFraming, CutsTheStreamIntoWholeMessages) {
  struct Case {
    const char* what;
    std::vector<std::string> arrivals;
    std::vector<std::string> messages;
  } cases[] = {
      {"one per arrival", {"YZ1*", "JY21*"}, {"YZ1*", "JY21*"}},
      {"joined", {"YZ1*JY21*OVER*"}, {"YZ1*", "JY21*", "OVER*"}},
      {"split", {"JY", "2", "1*"}, {"JY21*"}},
      {"chat with a star", {"SY1a*b*"}, {"SY1a*b*"}},
      // A star that ends an arrival ends the line, as on every peer of this protocol.
      {"chat with a star, split after it", {"SY1a*", "b*"}, {"SY1a*", "b*"}},
      // What arrives behind a chat line in one arrival is the line's own text: the peer's
      // player may type anything, a mark or an acknowledgement included.
      {"chat holding an agree mark", {"SY1x*JY11*"}, {"SY1x*JY11*"}},
      {"chat then ack", {"SY1a*b*YZ2*"}, {"SY1a*b*YZ2*"}},
      {"ack then chat", {"YZ2*SY1a*b*"}, {"YZ2*", "SY1a*b*"}},
      {"chat waits for a star at the end", {"SY1x*JY", "11*"}, {"SY1x*JY11*"}},
      {"garbage before a message", {"zzz*JY11*"}, {"zzz*", "JY11*"}},
      {"nothing whole yet", {"SY1abc"}, {}},
  };
  for (const Case& c : cases) {
    // One framer serves all arrivals of a case, because the unfinished rest of one arrival has to
    // be joined to the next. For "JY", "2", "1*" the first two calls return nothing and the third
    // returns "JY21*".
    TradeFramer f;
    std::vector<std::string> got;
    for (const std::string& a : c.arrivals)
      for (std::string& m : TakeTradeMessages(f, a)) got.push_back(std::move(m));
    EXPECT_EQ(got, c.messages) << c.what;
  }
}

TEST(TradeFraming, AChineseCharacterSplitAcrossArrivalsComesOutWhole) {
  // The framer works on GBK bytes and the result is converted only after the cut. The text is 8
  // bytes long: three for "SY1", two for each Chinese character and one for the star. The first 4
  // bytes therefore end halfway through the first character, and converting each arrival by itself
  // would damage it.
  const std::string gbk = platform::Utf8ToGbk("SY1你好*");
  TradeFramer f;
  // Cut inside the first two-byte character.
  EXPECT_TRUE(TakeTradeMessages(f, gbk.substr(0, 4)).empty());
  const std::vector<std::string> got = TakeTradeMessages(f, gbk.substr(4));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(platform::GbkToUtf8(got[0]), "SY1你好*");
}

TEST(TradeFraming, OversizedDataIsDroppedAndTheStreamRecovers) {
  TradeFramer f;
  // There is no star yet, so this would normally wait as pending data. Beyond the size limit it is
  // discarded instead, which keeps a peer that sends no star from growing the buffer without end.
  EXPECT_TRUE(TakeTradeMessages(f, "SY1" + std::string(kMaxTradeMessageBytes + 10, 'x')).empty());
  EXPECT_TRUE(f.pending.empty());
  EXPECT_EQ(f.dropped, 1);
  // The tail of the long line ends at its star and is thrown away as an unknown message.
  const std::vector<std::string> got = TakeTradeMessages(f, "xxx*YZ1*");
  EXPECT_EQ(got, (std::vector<std::string>{"xxx*", "YZ1*"}));
  // A new framer starts its `dropped` count at zero. This line does end in a star, but with the
  // mark, digit and star it is 4 bytes over the limit, so being complete does not save it.
  TradeFramer g;
  EXPECT_TRUE(TakeTradeMessages(g, "SY1" + std::string(kMaxTradeMessageBytes, 'y') + "*").empty());
  EXPECT_EQ(g.dropped, 1);
}

// --- the session rules ------------------------------------------------------------------------

constexpr uint32_t kNow = 50000;

// Starts each test with an active session between own id "甲" and peer "乙", a bag holding items in
// slots 21 and 22, and an empty action list. Slot 21 stays occupied in the exchange tests, so slot
// 22 is the first free one once its sword has been put up.
class Session : public ::testing::Test {
 protected:
  void SetUp() override {
    s.OwnId = "甲";
    Receive("OK乙*");
    // Drops whatever the hello produced, so that tests see the actions of their own steps.
    out.clear();
    items[21] = Named("金创药");
    items[22] = Sword();
  }
  // Plays one complete message from the peer. The results are appended to `out`, and `now` matters
  // to tests about repeats, which move the clock past the resend limit.
  void Receive(std::string_view text, uint32_t now = kNow) { ReceiveTradeMessage(s, items, text, now, out); }
  // Picks the texts of one kind of action and keeps their order, which lets a test compare the
  // exact sequence of sends while ignoring logs in between.
  std::vector<std::string> Texts(TradeEffect effect) const {
    std::vector<std::string> t;
    for (const TradeAction& a : out)
      if (a.effect == effect) t.push_back(a.text);
    return t;
  }
  // The queued messages, in the order they will leave.
  std::vector<std::string> Queue() const {
    std::vector<std::string> q;
    for (const QueuedMessage& m : s.SendList) q.push_back(m.text);
    return q;
  }
  // Pumps until the queue is empty; returns the digit the last "JY1" went out under.
  int PumpAll() {
    int agree = 0;
    // Each tick sends at most one message, and the bound of 20 ends the loop even if the queue
    // never drains. The sends go to a local list and not to `out`. Nothing is acknowledged here,
    // so the digits stay in use afterwards.
    for (int i = 0; i < 20 && !s.SendList.empty(); ++i) {
      TradeActions sent;
      RunSendPump(s, kNow, sent);
      // A sent mark has five characters, such as "JY21*": the digit is at index 2 and the mark's
      // value at index 3. The value must be checked, because a withdrawal "JY20*" has the same
      // shape. The result stays 0 if no mark went out.
      for (const TradeAction& a : sent)
        if (a.effect == TradeEffect::Send && a.text.size() == 5 && a.text.starts_with("JY") && a.text[3] == '1')
          agree = a.text[2] - '0';
    }
    return agree;
  }
  // Builds an offer as the peer would send it, under digit 1, which the session answers with
  // "YZ1*". The item must be encodable, since the optional is dereferenced unchecked.
  std::string PeerOffer(int place, const ItemRecord& item) { return WithDigit(*BuildOfferFilled(place, item), 1); }
  // Fills just the empty bag slots, so items a test has already placed stay where they are.
  void FillBag() {
    for (int slot = kFirstBagSlot; slot <= kLastBagSlot; ++slot)
      if (items[static_cast<size_t>(slot)].IsEmpty()) items[static_cast<size_t>(slot)] = Named("石头");
  }
  TradeSession s;
  ItemTable items{};
  TradeActions out;
};

TEST_F(Session, HelloActivatesOnceAndSameIdCloses) {
  EXPECT_TRUE(s.active);
  EXPECT_EQ(s.PeerId, "乙");
  Receive("OK丙*");  // a second hello is not believed
  EXPECT_EQ(s.PeerId, "乙");

  // A separate session is needed because the fixture's one is already active and would ignore
  // another hello.
  TradeSession twin;
  twin.OwnId = "甲";
  ReceiveTradeMessage(twin, items, "OK甲*", kNow, out);
  EXPECT_FALSE(twin.active);
  EXPECT_TRUE(twin.closed);
  EXPECT_EQ(Texts(TradeEffect::Message), std::vector<std::string>{"双方的角色名重复，不能进行交易！"});
}

TEST_F(Session, NothingCountsBeforeTheHello) {
  TradeSession fresh;
  fresh.OwnId = "甲";
  // With our mark already set, a peer mark that was believed would show up in `CDF` at once.
  fresh.CMY = true;
  for (const char* text : {"JY11*", "SY1hi*", "WC1003*", "YZ1*"}) ReceiveTradeMessage(fresh, items, text, kNow, out);
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(fresh.CDF);
}

TEST_F(Session, SequencedMessagesAreAcknowledgedAtOnceWhateverWeHaveQueued) {
  // Six offers wait for the pump; the acknowledgement does not wait behind them, or the peer
  // would repeat its message after 2 s.
  for (int slot = 30; slot < 36; ++slot) items[static_cast<size_t>(slot)] = Named("药");
  for (int slot = 30; slot < 36; ++slot) ASSERT_TRUE(PutUpItem(s, items, slot, out));
  out.clear();
  Receive("SY7你好*");
  EXPECT_EQ(Texts(TradeEffect::Send), std::vector<std::string>{"YZ7*"});
  EXPECT_EQ(Texts(TradeEffect::Log), std::vector<std::string>{"乙 -> 你好"});
  EXPECT_EQ(Queue().size(), 6u);
}

TEST_F(Session, OurWithdrawalGoesAheadOfTheQueueAndBeforeAnAcknowledgedMark) {
  // The queue is empty, so the mark leaves as "JY11*" and keeps digit 1 because no acknowledgement
  // follows. That is why the later withdrawal goes out under digit 2, as "JY20*".
  SetAgreeMark(s, items, true, out);
  PumpAll();
  for (int slot = 30; slot < 33; ++slot) items[static_cast<size_t>(slot)] = Named("药");
  for (int slot = 30; slot < 33; ++slot) ASSERT_TRUE(PutUpItem(s, items, slot, out));
  EXPECT_FALSE(s.CMY);
  // The first put-up withdraws our mark, and that withdrawal is placed ahead of the offers: one
  // "JY0*" and three offers make four.
  ASSERT_EQ(Queue().size(), 4u);
  EXPECT_EQ(Queue().front(), "JY0*");
  // The peer's mark arrives: it must hear of our withdrawal before our acknowledgement lets it
  // think we still agree.
  out.clear();
  Receive("JY41*");
  EXPECT_EQ(Texts(TradeEffect::Send), (std::vector<std::string>{"JY20*", "YZ4*"}));
  EXPECT_EQ(Queue().size(), 3u);
}

// Both marks stand and ours is acknowledged, so the peer's "JY1" commits here first.
class Exchanged : public Session {
 protected:
  // The offer leaves under digit 1 and the mark under digit 2, so `PumpAll` returns 2. Both are
  // acknowledged, which frees the two digits. The peer's "JY31*" is then the last condition
  // missing, and the exchange happens inside that call.
  void SetUp() override {
    Session::SetUp();
    ASSERT_TRUE(PutUpItem(s, items, 22, out));
    Receive(PeerOffer(3, Named("金条")));
    SetAgreeMark(s, items, true, out);
    const int agree = PumpAll();
    Receive("YZ1*");
    Receive("YZ" + std::to_string(agree) + "*");
    out.clear();
    Receive("JY31*");
    ASSERT_EQ(Texts(TradeEffect::SaveItems).size(), 1u);
    // The exchange is saved before the acknowledgement that lets the peer exchange too.
    ASSERT_EQ(Texts(TradeEffect::Send), std::vector<std::string>{"YZ3*"});
    out.clear();
  }
};

TEST_F(Exchanged, AConnectionLostBeforeThePeerConfirmsIsJournalled) {
  // Our side is saved but the peer has not shown that it exchanged too. The journal line must name
  // the items of both sides, so that a trade finished on one side only can be sorted out later.
  ConnectionLost(s, out);
  ASSERT_EQ(Texts(TradeEffect::Journal).size(), 1u);
  const std::string line = Texts(TradeEffect::Journal)[0];
  EXPECT_TRUE(line.starts_with("未确认")) << line;
  EXPECT_NE(line.find("青铜剑"), std::string::npos) << line;
  EXPECT_NE(line.find("金条"), std::string::npos) << line;
  EXPECT_NE(line.find("本方已交换"), std::string::npos) << line;
  EXPECT_EQ(Texts(TradeEffect::Message).size(), 1u);
}

TEST_F(Exchanged, ThePeerConfirmsByAcknowledgingOurWithdrawalOrWithdrawingItsOwn) {
  const struct {
    const char* what;
    bool ack_ours;  // else the peer's own "JY0"
  } cases[] = {{"our withdrawal acknowledged", true}, {"its own withdrawal", false}};
  // The loop restores this copy, because the first case already uses up the unconfirmed state that
  // the second one needs.
  const TradeSession exchanged = s;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    s = exchanged;
    if (c.ack_ours) {
      TradeActions sent;
      RunSendPump(s, kNow, sent);
      // The exchange left our own withdrawal in the queue. Digits 1 and 2 were freed during setup,
      // so it goes out as "JY10*", and the peer's answer is "YZ1*".
      ASSERT_EQ(sent.size(), 1u);
      ASSERT_TRUE(sent[0].text.starts_with("JY") && sent[0].text.ends_with("0*")) << sent[0].text;
      Receive("YZ" + sent[0].text.substr(2, 1) + "*");
    } else {
      Receive("JY40*");
    }
    out.clear();
    ConnectionLost(s, out);
    EXPECT_TRUE(Texts(TradeEffect::Journal).empty());
    EXPECT_EQ(Texts(TradeEffect::Message), std::vector<std::string>{"连接已断开"});
  }
}

TEST_F(Session, PeerChatCannotForgeLogLines) {
  Receive("SY1hi\r\n■ 连接成功 ■*");
  // The carriage return and the line feed each become one blank, hence the two blanks after "hi".
  // Peer text thus stays on one log line and cannot pass for a status line of its own.
  EXPECT_EQ(Texts(TradeEffect::Log), std::vector<std::string>{"乙 -> hi  ■ 连接成功 ■"});
}

TEST_F(Session, HostileOffersChangeNoItemButWithdrawBothMarks) {
  ItemRecord forged = Sword();
  // An item with `dzlevel` set may not be traded. The receiver refuses it as well, and treats its
  // place as unreadable, so the rule does not depend on the sender keeping it.
  forged.dzlevel = 3;
  const std::string item = *EncodeTradeItem(Sword());
  // An empty Type2 written as nothing: 86 characters, every later field one place early.
  const std::string short_type2 = item.substr(0, 12) + item.substr(13);
  const struct {
    std::string text;
    int unreadable;  // the place that becomes unreadable; 0 when the place itself is broken
  } cases[] = {
      {"WC1011*", 0},
      {"WC1000*", 0},
      {"WC1200*", 0},
      {"WC111" + item + "*", 0},
      {"WC1101" + item.substr(3) + "*", 1},
      {"WC1102" + short_type2 + "*", 2},
      {PeerOffer(3, forged), 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case gets its own session, as an unreadable place left by one case would otherwise
    // distort the next.
    TradeSession fresh;
    fresh.OwnId = "甲";
    ReceiveTradeMessage(fresh, items, "OK乙*", kNow, out);
    out.clear();
    // A peer that sends a broken offer has changed its offer as far as we can tell: a mark
    // left standing would let us agree to something its side does not show.
    fresh.CMY = true;
    fresh.CDF = true;
    ReceiveTradeMessage(fresh, items, c.text, kNow, out);
    EXPECT_FALSE(fresh.CMY);
    EXPECT_FALSE(fresh.CDF);
    EXPECT_EQ(DfIm(fresh), 0);
    EXPECT_EQ(PeerOfferUnreadable(fresh), c.unreadable != 0);
    if (c.unreadable != 0) {
      // `PeerUnreadable` is indexed by the place on the wire, like the offers, so place 3 is entry
      // 3. If the place itself is broken there is no entry to mark, and the session only takes
      // down the two marks.
      EXPECT_TRUE(fresh.PeerUnreadable[static_cast<size_t>(c.unreadable)]);
      EXPECT_EQ(Texts(TradeEffect::Log), std::vector<std::string>{"对方的物品无法识别"});
    } else {
      EXPECT_TRUE(Texts(TradeEffect::Log).empty());
    }
  }
}

TEST_F(Session, AnUnreadableOfferStopsOurMarkUntilThePeerTakesItBack) {
  const std::string item = *EncodeTradeItem(Sword());
  Receive("WC1102" + item.substr(0, 12) + item.substr(13) + "*");
  out.clear();
  // While a place is unreadable the player cannot see what would be received. The mark is
  // therefore refused outright: nothing is queued, and a log line asks for the item to be taken
  // back.
  SetAgreeMark(s, items, true, out);
  EXPECT_FALSE(s.CMY);
  EXPECT_TRUE(s.SendList.empty());
  EXPECT_EQ(Texts(TradeEffect::Log), std::vector<std::string>{"■ 对方的物品无法识别 请对方先取回该物品 ■"});
  // Our mark cannot stand, so the peer's mark alone trades nothing.
  Receive("JY21*");
  EXPECT_TRUE(Texts(TradeEffect::SaveItems).empty());
  // A readable item announced in the same place counts again, like taking it back.
  Receive(WithDigit(*BuildOfferFilled(2, Named("金条")), 3));
  EXPECT_FALSE(PeerOfferUnreadable(s));
  SetAgreeMark(s, items, true, out);
  EXPECT_TRUE(s.CMY);
}

TEST_F(Session, AnOfferChangeWithdrawsBothMarks) {
  // Sets both marks directly instead of going through the messages, so that the offer change is
  // the sole reason for them to fall.
  s.CMY = true;
  s.CDF = true;
  Receive(PeerOffer(4, Sword()));
  EXPECT_FALSE(s.CMY);
  EXPECT_FALSE(s.CDF);
  EXPECT_EQ(s.PeerOffer[4], Sword());
  EXPECT_EQ(Queue(), std::vector<std::string>{"JY0*"});
  // The emptied form names just the place; the session clears the item it had stored there.
  Receive("WC2004*");
  EXPECT_TRUE(s.PeerOffer[4].IsEmpty());
}

TEST_F(Session, PuttingUpAndTakingBack) {
  // The item moves out of the bag into the lowest free place and is never in both, so it cannot be
  // used or offered twice.
  ASSERT_TRUE(PutUpItem(s, items, 22, out));
  EXPECT_TRUE(items[22].IsEmpty());
  EXPECT_EQ(s.MyOffer[1], Sword());
  EXPECT_EQ(Queue(), std::vector<std::string>{*BuildOfferFilled(1, Sword())});
  EXPECT_FALSE(PutUpItem(s, items, 22, out));  // the slot is empty now
  EXPECT_FALSE(PutUpItem(s, items, 57, out));  // not a bag slot
  TakeBackItem(s, items, 1, out);
  EXPECT_EQ(items[22], Sword());
  EXPECT_TRUE(s.MyOffer[1].IsEmpty());
  // The put-up never left, so only the emptied place is announced.
  EXPECT_EQ(Queue(), std::vector<std::string>{"WC001*"});
  // Announcing an empty place costs one message and brings the peer's view in line with ours.
  TakeBackItem(s, items, 2, out);  // an empty place is announced all the same
  EXPECT_EQ(Queue(), (std::vector<std::string>{"WC001*", "WC002*"}));
}

TEST_F(Session, ForgedItemsStayAndEleventhItemFindsNoPlace) {
  items[23] = Sword();
  items[23].dzlevel = 1;
  // The refused item also takes up no place: all ten put-ups below still succeed, and only the
  // item in slot 40 is left over.
  EXPECT_FALSE(PutUpItem(s, items, 23, out));
  EXPECT_EQ(Texts(TradeEffect::Log), std::vector<std::string>{"★ 不能交易锻造后的装备 ★"});
  for (int slot = 30; slot < 41; ++slot) items[static_cast<size_t>(slot)] = Named("药");
  for (int slot = 30; slot < 40; ++slot) EXPECT_TRUE(PutUpItem(s, items, slot, out));
  EXPECT_FALSE(PutUpItem(s, items, 40, out));
  EXPECT_EQ(items[40], Named("药"));
}

TEST_F(Session, TakingBackIntoAFullBagDoesNothing) {
  ASSERT_TRUE(PutUpItem(s, items, 22, out));
  // Putting up the sword freed slot 22, so the bag has to be filled afterwards. The queue is then
  // cleared to make any announcement by `TakeBackItem` visible.
  FillBag();
  s.SendList.clear();
  TakeBackItem(s, items, 1, out);
  EXPECT_EQ(s.MyOffer[1], Sword());
  EXPECT_TRUE(s.SendList.empty());
}

TEST_F(Session, BothMarksExchangeOnlyOnceThePeerAcknowledgesOurMark) {
  ASSERT_TRUE(PutUpItem(s, items, 22, out));
  Receive(PeerOffer(3, Named("金条")));
  SetAgreeMark(s, items, true, out);
  EXPECT_TRUE(s.CMY);
  // The offer goes out under digit 1 and the mark under digit 2. Only digit 2 is acknowledged
  // below, which shows that the exchange waits for the answer to the mark and not for the one to
  // the offer.
  const int agree = PumpAll();
  ASSERT_NE(agree, 0);
  out.clear();
  Receive("JY21*");
  // Both marks stand, but the peer has not confirmed it saw ours: nothing moves yet, and the
  // player cannot change anything meanwhile.
  EXPECT_TRUE(Locked(s));
  EXPECT_TRUE(Texts(TradeEffect::SaveItems).empty());
  EXPECT_EQ(s.MyOffer[1], Sword());
  // A change allowed in this state could alter an offer the peer may already be exchanging.
  // Putting up an item and unchecking the mark are therefore both ignored.
  EXPECT_FALSE(PutUpItem(s, items, 21, out));
  SetAgreeMark(s, items, false, out);
  EXPECT_TRUE(s.CMY);
  Receive("YZ" + std::to_string(agree) + "*");
  EXPECT_EQ(items[22], Named("金条"));  // first empty bag slot
  EXPECT_EQ(DfIm(s), 0);
  for (const ItemRecord& mine : s.MyOffer) EXPECT_TRUE(mine.IsEmpty());
  EXPECT_FALSE(s.CMY);
  EXPECT_FALSE(s.CDF);
  EXPECT_EQ(Texts(TradeEffect::SaveItems).size(), 1u);
  EXPECT_EQ(Texts(TradeEffect::Log).back(), "※ 交易成功 ※");
  EXPECT_EQ(Texts(TradeEffect::Journal).size(), 1u);
  // The exchange cleared our mark, so another trade needs a new agreement from both sides.
  Receive("JY31*");  // a repeated mark alone trades nothing
  EXPECT_EQ(Texts(TradeEffect::SaveItems).size(), 1u);
}

TEST_F(Session, NoRoomRefusesTheMark) {
  Receive(PeerOffer(1, Named("金条")));
  // One item would come in and no bag slot is free, so agreeing would leave nowhere to put it.
  FillBag();
  s.SendList.clear();
  SetAgreeMark(s, items, true, out);
  EXPECT_FALSE(s.CMY);
  EXPECT_TRUE(s.SendList.empty());
  EXPECT_EQ(Texts(TradeEffect::Log).back(), "■ 你的道具栏剩余容量不足 不能完成交易操作 ■");
}

TEST_F(Session, PeerMarkWithoutRoomUnchecksMineAndTellsThePeer) {
  Receive(PeerOffer(1, Named("金条")));
  // Room is checked again when the peer's mark arrives, because the bag can fill up after our mark
  // was accepted.
  s.CMY = true;  // checked while the bag still had room
  FillBag();
  s.SendList.clear();
  out.clear();
  Receive("JY21*");
  EXPECT_FALSE(s.CMY);
  // The withdrawal leaves before the acknowledgement, so the peer cannot commit on it.
  EXPECT_EQ(Texts(TradeEffect::Send), (std::vector<std::string>{"JY10*", "YZ2*"}));
  EXPECT_TRUE(s.SendList.empty());
  EXPECT_EQ(s.PeerOffer[1], Named("金条"));
  EXPECT_TRUE(Texts(TradeEffect::SaveItems).empty());
}

TEST_F(Session, PumpSendsOnePerTickUnderTheLowestFreeDigit) {
  Say(s, "a", out);
  Say(s, "b", out);
  // Removes what `Say` itself reported, leaving just the actions of the pump.
  out.clear();
  RunSendPump(s, kNow, out);
  RunSendPump(s, kNow, out);
  RunSendPump(s, kNow, out);  // nothing left
  EXPECT_EQ(Texts(TradeEffect::Send), (std::vector<std::string>{"SY1a*", "SY2b*"}));
  // The text is kept without its digit under the digit it was sent with, so that it can be sent
  // again.
  EXPECT_EQ(s.YzList[1], "SYa*");
  Receive("YZ1*");
  // Digit 1 is free again while "b" still holds digit 2, so the next message takes 1 and not 3.
  EXPECT_EQ(s.SentAt[1], 0u);
  Say(s, "c", out);
  RunSendPump(s, kNow, out);
  EXPECT_EQ(Texts(TradeEffect::Send).back(), "SY1c*");
}

TEST_F(Session, UnacknowledgedMessagesReturnOnlyWhenSomethingArrives) {
  Say(s, "a", out);
  RunSendPump(s, kNow, out);
  // Digit 5 was never used, so this acknowledgement settles nothing. It merely counts as an
  // arrival, and arrivals are what trigger the check for overdue messages.
  Receive("YZ5*", kNow + kResendAfterMs);  // exactly 2 s: not yet
  EXPECT_TRUE(s.SendList.empty());
  Receive("XX*", kNow + kResendAfterMs + 1);
  EXPECT_EQ(Queue(), std::vector<std::string>{"SYa*"});
  EXPECT_EQ(s.SentAt[1], 0u);
  // The repeat keeps its digit, so a late acknowledgement still names this message.
  EXPECT_EQ(s.SendList.front().digit, 1);
  EXPECT_EQ(s.YzList[1], "SYa*");
  TradeActions sent;
  RunSendPump(s, kNow + 3000, sent);
  EXPECT_EQ(sent.front().text, "SY1a*");
  // The second acknowledgement finds the entry already settled and changes nothing. "0" in
  // `YzList` is the settled value.
  Receive("YZ1*", kNow + 3000);
  Receive("YZ1*", kNow + 3000);
  EXPECT_EQ(s.YzList[1], "0");
}

TEST_F(Session, NineUnacknowledgedGiveUpTheConnection) {
  // Digits run from 1 to 9, so nine messages can be outstanding at once. The tenth tick finds no
  // free digit, and the session closes with a message to the player instead of sending.
  for (int i = 0; i < 10; ++i) Say(s, "x", out);
  out.clear();
  for (int i = 0; i < 10; ++i) RunSendPump(s, kNow, out);
  EXPECT_EQ(Texts(TradeEffect::Send).size(), 9u);
  EXPECT_EQ(Texts(TradeEffect::Message), std::vector<std::string>{"网络不通畅，连接被迫断开"});
  EXPECT_TRUE(s.closed);
}

TEST_F(Session, GoodbyeClosesAndLaterInputIsIgnored) {
  Receive("OVER*");
  EXPECT_EQ(Texts(TradeEffect::Message), std::vector<std::string>{"对方已断开连接，交易结束。"});
  EXPECT_EQ(Texts(TradeEffect::CloseWindow).size(), 1u);
  out.clear();
  // A closed session does not even acknowledge the offer, so no actions appear.
  Receive(PeerOffer(1, Sword()));
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(DfIm(s), 0);
}

}  // namespace
}  // namespace realm
