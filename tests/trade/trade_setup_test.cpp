// The way into a trade from the main menu: the character check of "江湖买卖" and the setup
// panel's choices.
#include <gtest/gtest.h>

#include <string>

#include "platform/tcp_loopback.h"
#include "support/headless_game.h"
#include "trade/trade_setup.h"
#include "trade/trade_window.h"

namespace realm {
namespace {

// Walks the way from the account list to the trade panel in a headless UI. The fixture builds a
// form whose IdList rows hold a name, class, level and account kind; a test selects a row, calls
// OnTradeAccountButton and then clicks controls on the Pnet panel. Outcomes are read from the
// modal history, the panel's visibility and game.trade.open. No save exists here, so even a fully
// valid start ends in a message box. The address format check has its own table, which needs no
// fixture.
class TradeSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Control& form = h.ui->AddForm("Form1", "main", 0, 0, 722, 448);
    form.visible = true;
    list = &h.ui->Add(form, platform::ControlKind::ListBox, "IdList", 10, 10, 200, 100);
    list->AddItem("甲   战士  12  普通");
    list->AddItem("乙   法师  30  作弊");
    list->AddItem("丙   道士  5   旧版");
    h.game.sys.net = platform::MakeLoopbackPair().a;
  }
  // Gives an empty string while no box has been shown. The last entry may stem from an earlier
  // step, so tests that must see a fresh box also compare the history's size.
  std::string LastMessage() const {
    const auto& history = h.ui->ModalHistory();
    return history.empty() ? std::string() : history.back().request.text;
  }
  // Uses Find because the panel may not exist yet; a missing panel counts as hidden.
  bool PnetShown() {
    platform::Control* pnet = h.ui->Find("Form1.Pnet");
    return pnet != nullptr && pnet->visible;
  }
  testsupport::HeadlessGame h;
  platform::Control* list = nullptr;
};

TEST_F(TradeSetup, TheChosenCharacterMustMayTrade) {
  struct Case {
    int line;
    const char* message;
    bool panel;
  } cases[] = {
      {-1, "请选择一个交易帐号", false},
      {1, "作弊帐号和旧版本记录帐号不能交易！", false},
      {2, "作弊帐号和旧版本记录帐号不能交易！", false},
      {0, "", true},
  };
  // The accepted row 0 has to come last: it leaves the panel visible, which would spoil the "not
  // shown" check of a refusal after it.
  for (const Case& c : cases) {
    list->SetListIndex(c.line);
    const size_t shown = h.ui->ModalHistory().size();
    OnTradeAccountButton(h.game);
    // An unchanged history size counts as an empty message. Without that, row 0 would be compared
    // with the refusal still left over from row 2.
    EXPECT_EQ(h.ui->ModalHistory().size() == shown ? std::string() : LastMessage(), c.message) << c.line;
    EXPECT_EQ(PnetShown(), c.panel) << c.line;
  }
  // Entry 0 belongs to the missing selection, so entry 1 is the refusal of the cheat account.
  EXPECT_EQ(h.ui->ModalHistory()[1].request.title, "错误");
}

TEST_F(TradeSetup, JoiningNeedsAnAddress) {
  list->SetListIndex(0);
  OnTradeAccountButton(h.game);
  EXPECT_FALSE(h.ui->Get("Form1.DIP").enabled);
  ASSERT_TRUE(h.ui->Click("Form1.O2"));
  EXPECT_TRUE(h.ui->Get("Form1.DIP").enabled);
  EXPECT_EQ(h.ui->Focused(), h.ui->Find("Form1.DIP"));
  ASSERT_TRUE(h.ui->Click("Form1.Command15"));
  EXPECT_EQ(LastMessage(), "请正确填写对方的IP地址");
  EXPECT_TRUE(PnetShown());
  EXPECT_FALSE(h.game.trade.open);
}

TEST_F(TradeSetup, AMalformedAddressIsRefusedWithoutAnAttempt) {
  list->SetListIndex(0);
  OnTradeAccountButton(h.game);
  ASSERT_TRUE(h.ui->Click("Form1.O2"));
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {
      {"0.0.0.0.127.0.0.1", "对方的IP地址格式不正确，请填写四组0到255的数字，例如 192.168.1.2"},
      {"127.0.0.256", "对方的IP地址格式不正确，请填写四组0到255的数字，例如 192.168.1.2"},
      {"127.0.0", "对方的IP地址格式不正确，请填写四组0到255的数字，例如 192.168.1.2"},
      {"主机", "对方的IP地址格式不正确，请填写四组0到255的数字，例如 192.168.1.2"},
      {" 0.0.0.0 ", "请正确填写对方的IP地址"},
      // A good address gets as far as loading the character (whose save this test lacks).
      {" 127.0.0.1 ", "不能创建两个交易主机"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    h.ui->Get("Form1.DIP").text = c.typed;
    ASSERT_TRUE(h.ui->Click("Form1.Command15"));
    EXPECT_EQ(LastMessage(), c.message);
    EXPECT_FALSE(h.game.trade.open);
  }
}

TEST_F(TradeSetup, FocusOnTheAddressBoxSelectsItsTextSoTypingReplacesIt) {
  list->SetListIndex(0);
  OnTradeAccountButton(h.game);
  ASSERT_TRUE(h.ui->Click("Form1.O2"));
  // Choosing O2 has already focused the box. Without dropping the focus, the next click would
  // count as one into a focused box and only place the caret.
  h.ui->SetFocus(nullptr);
  // A click into the box gives it the focus: the whole text is selected, not a caret placed.
  ASSERT_TRUE(h.ui->Click("Form1.DIP"));
  platform::Control& dip = h.ui->Get("Form1.DIP");
  EXPECT_EQ(dip.sel_start, 0);
  EXPECT_EQ(dip.sel_length, 7);
  ASSERT_TRUE(h.ui->Type("Form1.DIP", "127.0.0.1"));
  EXPECT_EQ(dip.text, "127.0.0.1");
  // A second click into the focused box places the caret as usual.
  ASSERT_TRUE(h.ui->Click("Form1.DIP"));
  EXPECT_EQ(dip.sel_length, 0);
}

// Each of the four groups needs at least one digit and a value up to 255. Leading zeros as in 001
// are fine, while 256, 1000, an empty group or a trailing dot fail.
TEST(DottedAddress, FourNumbersUpTo255) {
  const struct {
    const char* text;
    bool ok;
  } cases[] = {{"127.0.0.1", true},
               {"0.0.0.0", true},
               {"255.255.255.255", true},
               {"192.168.001.002", true},
               {"256.0.0.1", false},
               {"1.2.3", false},
               {"1.2.3.4.5", false},
               {"1..3.4", false},
               {"1.2.3.4.", false},
               {".1.2.3", false},
               {"1.2.3.a", false},
               {"1.2.3.1000", false},
               {"", false},
               {"0.0.0.0.127.0.0.1", false},
               {" 1.2.3.4", false}};
  for (const auto& c : cases) EXPECT_EQ(IsDottedAddress(c.text), c.ok) << c.text;
}

TEST_F(TradeSetup, AMissingSaveCannotTrade) {
  list->SetListIndex(0);
  OnTradeAccountButton(h.game);
  ASSERT_TRUE(h.ui->Click("Form1.Command15"));
  // The joiner with a good address gets this same message, so it comes from loading the character,
  // a step both roles go through.
  EXPECT_EQ(LastMessage(), "不能创建两个交易主机");
  EXPECT_FALSE(h.game.trade.open);
  EXPECT_TRUE(PnetShown());
}

TEST_F(TradeSetup, StartChecksTheChosenCharacterAgain) {
  list->SetListIndex(0);
  OnTradeAccountButton(h.game);
  ASSERT_TRUE(PnetShown());
  list->SetListIndex(1);  // a cheat account chosen while the panel is open
  const size_t shown = h.ui->ModalHistory().size();
  ASSERT_TRUE(h.ui->Click("Form1.Command15"));
  // Exactly one new box shows that the message comes from this click and that the refusal stopped
  // the start before the save was tried.
  ASSERT_EQ(h.ui->ModalHistory().size(), shown + 1);
  EXPECT_EQ(LastMessage(), "作弊帐号和旧版本记录帐号不能交易！");
  EXPECT_FALSE(h.game.trade.open);
}

TEST_F(TradeSetup, CancelHidesThePanel) {
  list->SetListIndex(0);
  OnTradeAccountButton(h.game);
  ASSERT_TRUE(h.ui->Click("Form1.Command14"));
  EXPECT_FALSE(PnetShown());
}

}  // namespace
}  // namespace realm
