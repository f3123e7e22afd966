/*
 * Builds the trade form once and turns clicks on it into calls on the trade session. Offers, marks
 * and chat take one path: a handler checks that the link is active, the session changes its state
 * and fills a TradeActions, and Apply has that carried out. Session and hero hold the data; the
 * redraw functions copy it into the controls. Dropping an item is the exception, as it edits the
 * bag directly after a confirmation. Closing passes through the session while the link is open,
 * and the form stays up as long as an exchange is unsaved.
 */
#include "trade/trade_window.h"

#include <array>

#include "core/control_names.h"
#include "core/game.h"
#include "items/inventory_tooltip.h"
#include "platform/tcp.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "saves/save_game.h"
#include "trade/trade_save.h"

namespace realm {
namespace {

using platform::Control;
using platform::ControlKind;
using platform::MouseArgs;
using platform::MouseButton;

constexpr std::string_view kCaption = "realmgame - 装备交易系统";
constexpr std::string_view kCannotOpen = "不能创建两个交易主机";
constexpr std::array<std::string_view, 8> kPhrases = {"朋友你好",       "非常感谢",         "不好意思",
                                                      "再见朋友",       "朋友能不能快点啊", "请稍等一下",
                                                      "果然是好东西！", "我们以后保持联系"};
constexpr std::array<std::string_view, 7> kHelp = {"■和对方建立连接后：",
                                                   "■",
                                                   "■鼠标左键单击道具栏中的道具，可以把道具放到交换栏中",
                                                   "■鼠标右键单击道具栏中的道具，可以丢弃该道具",
                                                   "■鼠标单击交换栏中的道具，可以把道具放回道具栏中",
                                                   "■当双方都按下交易按钮时，道具将被交换。",
                                                   "■当一方按下交易按钮后，任何一方改动了道具，交易状态将还原。"};
// The busy texts differ in the blanks before the last mark, by where the refusal came from.
constexpr std::string_view kBusyChat = "■ 任务忙 请放慢速度■";
constexpr std::string_view kBusyPhrase = "■ 任务忙 请放慢速度 ■";
constexpr std::string_view kBusyMark = "■ 任务忙 请放慢速度  ■";

constexpr std::string_view kUnsavedAsk = "交易结果还没有写入存档，现在重新存档吗？";
constexpr std::string_view kUnsavedFailed = "存档失败！交易结果仍未写入存档。";
constexpr std::string_view kUnsavedNote = "■ 交易结果尚未存档 请按“结束交易”重新存档 ■";

// A pitch of 36 leaves 2 between pictures. The sixth bag column therefore ends at 446 + 5 * 36 +
// 34 = 660, inside the form's width of 672.
constexpr int kPicture = 34, kPitch = 36;
// Client area: the bottom row (chat box and the three buttons) ends at 390.
constexpr int kFormWidth = 672, kFormHeight = 400 + 20;

Control* Find(Game& game, std::string_view control) {
  return game.ui().Find(std::string(kTradeWindowName) + "." + std::string(control));
}

// ArrayName has to produce the same form as the names "ItemInf(1)" and "ItemInf(2)" written out in
// BuildLogAndChat, because Describe finds those labels through here.
Control* Part(Game& game, std::string_view base, int index) { return Find(game, platform::Ui::ArrayName(base, index)); }

// One waiting message still lets the player act; the second one blocks. Chat, phrases and the
// agree box ask this, while moving items does not.
bool Busy(const Game& game) { return QueuedCount(game.trade.session) >= kBusyQueueLength; }
bool Active(const Game& game) { return game.trade.open && game.trade.session.active; }

void Apply(Game& game, const TradeActions& actions) { ApplyTradeActions(game, actions); }

// --- item descriptions ------------------------------------------------------------------------

void Describe(Game& game, const ItemRecord& item) {
  // An empty place leaves the last description standing; it goes when the mouse reaches the bare
  // form or the items are redrawn.
  if (item.IsEmpty()) return;
  Control* one = Part(game, "ItemInf", 1);
  Control* two = Part(game, "ItemInf", 2);
  if (!one || !two) return;
  one->text = ItemNameLine(item);
  two->text = ItemValuesLine(item);
}

void ClearDescription(Game& game) {
  for (int i = 1; i <= 2; ++i)
    if (Control* c = Part(game, "ItemInf", i)) c->text.clear();
}

// --- handlers ---------------------------------------------------------------------------------

bool DropPanelShown(Game& game) {
  Control* panel = Find(game, "Plost");
  return panel && panel->visible;
}

// The right button opens the drop question, and any other button puts the item up for trade.
// Nothing leaves the bag on the right click itself.
void OnBagMouseDown(Game& game, int slot, const MouseArgs& args) {
  if (!Active(game)) return;
  // The bag waits while the drop panel asks about one of its items.
  if (DropPanelShown(game)) return;
  const ItemRecord& item = game.hero.Items[static_cast<size_t>(slot)];
  if (item.IsEmpty()) return;
  if (args.button == MouseButton::Right) {
    game.trade.lost_slot = slot;
    // A copy, not a reference: OnDropConfirm compares it with whatever the slot holds by then.
    game.trade.lost_item = item;
    if (Control* lost = Find(game, "Ilost")) {
      lost->stretch = true;
      lost->picture = game.ui().LoadPicture(game.Path("\\Date\\Item\\" + std::to_string(item.Pic1) + ".bmp"));
    }
    if (Control* panel = Find(game, "Plost")) panel->visible = true;
    return;
  }
  TradeActions actions;
  // The result is not needed, since a refusal may still have put a log line into the actions; they
  // are applied either way.
  PutUpItem(game.trade.session, game.hero.Items, slot, actions);
  Apply(game, actions);
}

void OnOfferMouseDown(Game& game, int place) {
  if (!Active(game)) return;
  TradeActions actions;
  TakeBackItem(game.trade.session, game.hero.Items, place, actions);
  Apply(game, actions);
}

void OnAgreeClick(Game& game) {
  Control* box = Find(game, "CMY");
  if (!box) return;
  // Read before anything else, because ShowTradeMarks overwrites the box with the session's mark
  // on both refusal paths.
  const bool wanted = box->Checked();
  if (!Active(game)) {
    TradeLog(game, kNotConnected);
    ShowTradeMarks(game);
    return;
  }
  if (Busy(game)) {
    // The box goes back: a mark the peer never hears of could trade our offer away alone.
    TradeLog(game, kBusyMark);
    ShowTradeMarks(game);
    return;
  }
  TradeActions actions;
  SetAgreeMark(game.trade.session, game.hero.Items, wanted, actions);
  Apply(game, actions);
}

void TrimLog(Control& log) {
  // Cutting well below the limit keeps trimming rare: a log of 8001 characters drops to 5000, and
  // over 3000 more must arrive before the next cut.
  if (platform::CharCount(log.text) > kLogMaxChars) log.text = platform::Right(log.text, kLogKeepChars);
}

void SayLine(Game& game, std::string_view text) {
  TradeActions actions;
  Say(game.trade.session, text, actions);
  Apply(game, actions);
  // Quick phrases come through here too, so sending one also empties whatever was typed in the
  // chat box.
  if (Control* say = Find(game, "Tsay")) say->text.clear();
}

void OnSendClick(Game& game) {
  if (!Active(game)) {
    TradeLog(game, kNotConnected);
    return;
  }
  if (Busy(game)) {
    TradeLog(game, kBusyChat);
    return;
  }
  Control* say = Find(game, "Tsay");
  // The conditional makes a temporary copy of the text, so the view handed over stays valid
  // although SayLine clears the box itself.
  SayLine(game, say ? say->text : std::string());
}

// The index counts from 0 and comes from the loop over kPhrases in BuildLogAndChat, so it is
// always within the array.
void OnPhraseClick(Game& game, int index) {
  if (!Active(game)) {
    TradeLog(game, kNotConnected);
    return;
  }
  if (Busy(game)) {
    TradeLog(game, kBusyPhrase);
    return;
  }
  SayLine(game, kPhrases[static_cast<size_t>(index)]);
}

void OnHelpClick(Game& game) {
  Control* log = Find(game, "T");
  if (!log) return;
  TradeLog(game, "");
  TradeLog(game, "");
  for (std::string_view line : kHelp) TradeLog(game, line);
  // Added directly, this last blank line skips the trimming in TradeLog; it is counted when the
  // next line is logged.
  log->text += "\r\n";
  log->ScrollToEnd();
}

// The range test comes before the slot is used as an index. It also rejects 0, the value that
// stands for no pending drop.
void OnDropConfirm(Game& game) {
  const int slot = game.trade.lost_slot;
  // Only the item the panel showed is destroyed; whatever else came into its slot stays.
  if (slot >= kFirstBagSlot && slot <= kLastBagSlot && !game.trade.lost_item.IsEmpty() &&
      game.hero.Items[static_cast<size_t>(slot)] == game.trade.lost_item)
    game.hero.Items[static_cast<size_t>(slot)] = ItemRecord{};
  // Reset whether or not anything was destroyed, so confirming again finds slot 0 and an empty
  // item and changes nothing.
  game.trade.lost_slot = 0;
  game.trade.lost_item = ItemRecord{};
  if (Control* panel = Find(game, "Plost")) panel->visible = false;
  RedrawTradeItems(game);
}

// The bag was not touched when the question came up, so cancelling only forgets the pending item
// and needs no redraw.
void OnDropCancel(Game& game) {
  game.trade.lost_slot = 0;
  game.trade.lost_item = ItemRecord{};
  if (Control* panel = Find(game, "Plost")) panel->visible = false;
}

// --- building ---------------------------------------------------------------------------------

Control& AddImage(platform::Ui& ui, Control& parent, std::string_view base, int index, int left, int top) {
  Control& c = ui.Add(parent, ControlKind::Image, platform::Ui::ArrayName(base, index), left, top, kPicture, kPicture);
  c.border = true;
  c.stretch = true;
  return c;
}

void BuildOffers(Game& game, Control& form) {
  platform::Ui& ui = game.ui();
  // Places count from 1, matching the indexes of PeerOffer and MyOffer. The handlers capture the
  // place rather than the item, so they read what lies there when the mouse moves.
  for (int place = 1; place <= kOfferPlaces; ++place) {
    const int left = 10 + (place - 1) * kPitch;
    Control& peer = AddImage(ui, form, "Idf", place, left, 10);
    peer.on_mouse_move = [&game, place](const MouseArgs&) {
      Describe(game, game.trade.session.PeerOffer[static_cast<size_t>(place)]);
    };
    Control& mine = AddImage(ui, form, "Imy", place, left, 56);
    mine.on_mouse_down = [&game, place](const MouseArgs&) { OnOfferMouseDown(game, place); };
    mine.on_mouse_move = [&game, place](const MouseArgs&) {
      Describe(game, game.trade.session.MyOffer[static_cast<size_t>(place)]);
    };
  }
  Control& cdf = ui.Add(form, ControlKind::CheckBox, "CDF", 376, 18, 60, 20, "交易");
  // The peer's mark is display only: disabled for the player and set from the session by
  // ShowTradeMarks.
  cdf.enabled = false;
  Control& cmy = ui.Add(form, ControlKind::CheckBox, "CMY", 376, 64, 60, 20, "交易");
  cmy.on_click = [&game] { OnAgreeClick(game); };
}

void BuildBag(Game& game, Control& form) {
  platform::Ui& ui = game.ui();
  for (int slot = kFirstBagSlot; slot <= kLastBagSlot; ++slot) {
    // Six slots to a row: slot 21 gives k = 0 at (446, 10), and slot 56 gives k = 35, column 5 and
    // row 5, at (626, 190).
    const int k = slot - kFirstBagSlot;
    Control& c = AddImage(ui, form, "Iitem", slot, 446 + (k % 6) * kPitch, 10 + (k / 6) * kPitch);
    c.on_mouse_down = [&game, slot](const MouseArgs& args) { OnBagMouseDown(game, slot, args); };
    c.on_mouse_move = [&game, slot](const MouseArgs&) { Describe(game, game.hero.Items[static_cast<size_t>(slot)]); };
  }
}

void BuildLogAndChat(Game& game, Control& form) {
  platform::Ui& ui = game.ui();
  ui.Add(form, ControlKind::Label, "ItemInf(1)", 10, 100, 420, 18);
  ui.Add(form, ControlKind::Label, "ItemInf(2)", 10, 118, 420, 18);
  Control& log = ui.Add(form, ControlKind::TextBox, "T", 10, 140, 420, 220);
  log.multi_line = true;
  log.read_only = true;
  ui.Add(form, ControlKind::TextBox, "Tsay", 10, 368, 340, 22);
  Control& send = ui.Add(form, ControlKind::Button, "Command1", 356, 368, 74, 22, "发送");
  send.on_click = [&game] { OnSendClick(game); };
  // Enter in the chat box then acts like a click on the send button.
  form.default_button = &send;
  Control& frame = ui.Add(form, ControlKind::Frame, "Frame1", 446, 232, 214, 128, "快捷发言：");
  for (int i = 0; i < static_cast<int>(kPhrases.size()); ++i) {
    // Phrases fill two columns row by row; the last, i = 7, lands in column 1, row 3, at (112, 92)
    // inside the frame.
    Control& phrase = ui.Add(frame, ControlKind::Label, platform::Ui::ArrayName("Label1", i), 8 + (i % 2) * 104,
                             20 + (i / 2) * 24, 100, 18, std::string(kPhrases[static_cast<size_t>(i)]));
    phrase.on_click = [&game, i] { OnPhraseClick(game, i); };
  }
  Control& help = ui.Add(form, ControlKind::Button, "Command3", 446, 368, 104, 22, "交易帮助");
  help.on_click = [&game] { OnHelpClick(game); };
  Control& end = ui.Add(form, ControlKind::Button, "Command6", 556, 368, 104, 22, "结束交易");
  end.on_click = [&game] { CloseTradeWindow(game); };
}

void BuildDropPanel(Game& game, Control& form) {
  platform::Ui& ui = game.ui();
  Control& panel = ui.Add(form, ControlKind::Panel, "Plost", 200, 150, 270, 110);
  panel.border = true;
  panel.visible = false;
  ui.Add(panel, ControlKind::Label, "Label2", 60, 14, 200, 18, "确实要丢弃这件道具？");
  Control& picture = ui.Add(panel, ControlKind::Image, "Ilost", 14, 10, kPicture, kPicture);
  // Shows the stored copy, so the text matches what will be compared on confirming; once that copy
  // is cleared, Describe ignores it.
  picture.on_mouse_move = [&game](const MouseArgs&) { Describe(game, game.trade.lost_item); };
  Control& ok = ui.Add(panel, ControlKind::Button, "Command2", 40, 70, 80, 24, "确认");
  ok.on_click = [&game] { OnDropConfirm(game); };
  Control& cancel = ui.Add(panel, ControlKind::Button, "Command4", 150, 70, 80, 24, "取消");
  cancel.on_click = [&game] { OnDropCancel(game); };
}

// Both timers are created stopped. BeginTrade starts Timer2 for the joining side, and
// StartTradePump later swaps it for Timer1.
void BuildTimers(Game& game, Control& form) {
  platform::Ui& ui = game.ui();
  Control& pump = ui.Add(form, ControlKind::Timer, "Timer1", 0, 0, 0, 0);
  pump.SetTimer(400, false);
  pump.on_timer = [&game] { OnTradePumpTimer(game); };
  Control& retry = ui.Add(form, ControlKind::Timer, "Timer2", 0, 0, 0, 0);
  retry.SetTimer(2000, false);
  retry.on_timer = [&game] { OnTradeRetryTimer(game); };
}

void ShowMainWindow(Game& game, bool shown) {
  if (Control* main = game.ui().Find(kMainForm)) main->visible = shown;
}

void SetTimer(Game& game, std::string_view name, bool on) {
  // Passes the current interval back in, so switching a timer on or off keeps the 400 or 2000 set
  // in BuildTimers.
  if (Control* t = Find(game, name)) t->SetTimer(t->Interval(), on);
}

}  // namespace

void BuildTradeWindow(Game& game) {
  if (game.ui().Find(kTradeWindowName)) return;
  Control& form =
      game.ui().AddForm(std::string(kTradeWindowName), std::string(kCaption), 60, 90, kFormWidth, kFormHeight);
  form.form_border = platform::FormBorder::Fixed;
  // The close box takes the same route as the "结束交易" button, so it cannot skip the save question
  // or the session's say in closing.
  form.on_close = [&game] { CloseTradeWindow(game); };
  form.on_mouse_move = [&game](const MouseArgs&) { ClearDescription(game); };
  BuildOffers(game, form);
  BuildBag(game, form);
  BuildLogAndChat(game, form);
  BuildDropPanel(game, form);
  BuildTimers(game, form);
  form.visible = false;
}

bool StartTrade(Game& game, const TradeStart& start) {
  // The ID is the first four characters without padding: an entry starting with "7" and three
  // blanks gives "7". BeginTrade derives it the same way, and the two must agree.
  const std::string id = platform::Trim(platform::Left(start.list_entry, 4));
  // Loading comes first, so a character that cannot be read never opens the window or the link.
  if (!LoadTradeCharacter(game, start.file, id)) {
    game.ui().MsgBox(kCannotOpen);
    return false;
  }
  return BeginTrade(game, start);
}

bool BeginTrade(Game& game, const TradeStart& start) {
  BuildTradeWindow(game);
  Control& form = game.ui().Get(kTradeWindowName);
  // The form is reused from trade to trade, so leftovers of the last one are cleared before the
  // link opens; lines logged from then on are kept. The lookups are not tested for null because
  // BuildTradeWindow has just run.
  Find(game, "T")->text.clear();
  Find(game, "Tsay")->text.clear();
  Find(game, "Plost")->visible = false;
  form.visible = true;
  game.ui().BringToFront(form);
  const std::string own_id = platform::Trim(platform::Left(start.list_entry, 4));
  if (!OpenTradeLink(game, start.role, start.address, own_id)) {
    game.ui().MsgBox(kCannotOpen);
    form.visible = false;
    // With the flag down, CloseTradeWindow would just hide the form instead of asking a session
    // that never started.
    game.trade.open = false;
    return false;
  }
  TradeLog(game, "您选择使用『 " + platform::Left(start.list_entry, 4) + " 』进行交易");
  TradeLog(game, "您的IP地址：" + game.net().LocalAddress());
  if (start.role == TradeRole::Host) {
    TradeLog(game, "等待加入 …");
  } else {
    TradeLog(game, "连接到：" + start.address);
    // Only the joining side makes connection attempts; a host waits. Timer1 stays off on both
    // sides until StartTradePump.
    SetTimer(game, "Timer2", true);
  }
  ShowTradeMarks(game);
  RedrawTradeItems(game);
  // Comes last, when nothing can fail any more, so a failed start leaves the main window in view.
  ShowMainWindow(game, false);
  return true;
}

void TradeLog(Game& game, std::string_view line) {
  Control* log = Find(game, "T");
  if (!log) return;
  // The break goes before the text, so the newest line ends the log without a trailing blank, and
  // a cleared log starts with an empty line.
  log->text += "\r\n";
  log->text += line;
  // Every addition counts, so a flood of peer chat cannot grow the log without end.
  TrimLog(*log);
  log->ScrollToEnd();
}

void ShowTradeMessage(Game& game, std::string_view text) { game.ui().MsgBox(text); }

void RedrawTradeItems(Game& game) {
  // An item that moved or went is described no longer; the next move over one describes it.
  ClearDescription(game);
  auto show = [&game](Control* c, const ItemRecord& item) {
    if (!c) return;
    // An empty record must set the picture to None explicitly, or the image of an item that has
    // gone would stay on screen.
    c->picture = item.IsEmpty()
                     ? platform::TextureId::None
                     : game.ui().LoadPicture(game.Path("\\Date\\Item\\" + std::to_string(item.Pic1) + ".bmp"));
  };
  const TradeSession& s = game.trade.session;
  for (int place = 1; place <= kOfferPlaces; ++place) {
    show(Part(game, "Idf", place), s.PeerOffer[static_cast<size_t>(place)]);
    show(Part(game, "Imy", place), s.MyOffer[static_cast<size_t>(place)]);
  }
  for (int slot = kFirstBagSlot; slot <= kLastBagSlot; ++slot)
    show(Part(game, "Iitem", slot), game.hero.Items[static_cast<size_t>(slot)]);
}

// The boxes only mirror the session. Calling this after a refused click is what undoes the tick
// the player sees.
void ShowTradeMarks(Game& game) {
  if (Control* c = Find(game, "CMY")) c->SetChecked(game.trade.session.CMY);
  if (Control* c = Find(game, "CDF")) c->SetChecked(game.trade.session.CDF);
}

void StartTradePump(Game& game) {
  SetTimer(game, "Timer1", true);
  // For a host Timer2 was never started, so stopping it changes nothing there.
  SetTimer(game, "Timer2", false);
}

void CloseTradeWindow(Game& game) {
  TradeLink& link = game.trade;
  // Settled before the link is looked at: answering anything but yes, or a save that fails, leaves
  // both window and flag as they are, so the player can try again.
  if (link.unsaved) {
    if (game.ui().MsgBox(kUnsavedAsk, platform::MsgButtons::YesNo) != platform::MsgResult::Yes) return;
    if (!SaveItemsOnly(game)) {
      game.ui().MsgBox(kUnsavedFailed);
      return;
    }
    link.unsaved = false;
  }
  if (link.open) {
    TradeActions actions;
    RequestClose(link.session, game.clock().TickCount(), actions);
    ApplyTradeActions(game, actions);
    // The form is not hidden here, because the session may hold the close back until the peer
    // answers; the hiding is then left to FinishTradeWindow.
    return;
  }
  HideTradeWindow(game);
}

void FinishTradeWindow(Game& game) {
  if (!game.trade.open) return;
  CloseTradeLink(game);
  SetTimer(game, "Timer1", false);
  SetTimer(game, "Timer2", false);
  // The form stays up so that the player can still reach "结束交易", where CloseTradeWindow offers the
  // save again. Link and timers are stopped by now in either case.
  if (game.trade.unsaved) {
    TradeLog(game, kUnsavedNote);
    return;
  }
  HideTradeWindow(game);
}

// Changes visibility only. The controls live on for the next BeginTrade, which clears the log and
// the chat box itself.
void HideTradeWindow(Game& game) {
  if (Control* panel = Find(game, "Plost")) panel->visible = false;
  if (Control* form = game.ui().Find(kTradeWindowName)) form->visible = false;
  ShowMainWindow(game, true);
}

}  // namespace realm
