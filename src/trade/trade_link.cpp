#include "trade/trade_link.h"

#include <algorithm>
#include <vector>

#include "core/game.h"
#include "platform/clock.h"
#include "platform/tcp.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "saves/save_game.h"
#include "trade/trade_journal.h"
#include "trade/trade_window.h"

namespace realm {
namespace {

constexpr std::string_view kConnectGaveUp = "连接失败！结束交易！";
constexpr std::string_view kSaveFailed = "存档失败！\r\n交易已经完成，但还没有写入存档。\r\n结束交易时可以重新存档。";
constexpr std::string_view kFlooded = "对方发送的数据超出限制，连接已断开";

uint32_t Now(Game& game) { return game.clock().TickCount(); }

// Sends a UTF-8 message as code page 936. False when the connection refused it.
bool SendText(Game& game, std::string_view text) {
  return game.net().State() == platform::NetState::Connected && game.net().Send(platform::Utf8ToGbk(text));
}

// Sends one message and starts the gap behind it; after a failed send nothing more is tried.
void SendNow(Game& game, std::string_view text) {
  TradeLink& link = game.trade;
  if (!link.send_failed && !SendText(game, text)) link.send_failed = true;
  link.last_sent = Now(game);
  link.sent_any = true;
}

// A message goes out now, or after the gap behind the ones still waiting.
void Transmit(Game& game, std::string_view text) {
  TradeLink& link = game.trade;
  const bool gap_passed = !link.sent_any || Now(game) - link.last_sent >= kWireGapMs;
  if (!link.outbox.empty() || !gap_passed) {
    link.outbox.emplace_back(text);
    return;
  }
  SendNow(game, text);
}

// The next waiting message, once its gap has passed.
void DrainOutbox(Game& game) {
  TradeLink& link = game.trade;
  if (link.outbox.empty() || Now(game) - link.last_sent < kWireGapMs) return;
  const std::string text = std::move(link.outbox.front());
  link.outbox.pop_front();
  SendNow(game, text);
}

// The connection is up: say hello and start unagreed.
void SayHello(Game& game) {
  TradeLink& link = game.trade;
  link.session.CMY = false;
  ShowTradeMarks(game);
  Transmit(game, BuildHello(link.session.OwnId));
  if (link.send_failed) LoseConnection(game);
}

void CountFailedAttempt(Game& game) {
  TradeSession& s = game.trade.session;
  if (s.RetryCount >= kMaxConnectRetries) {
    FinishTradeWindow(game);
    ShowTradeMessage(game, kConnectGaveUp);
    return;
  }
  ++s.RetryCount;
  TradeLog(game, "■ 连接主机失败，进行第" + std::to_string(s.RetryCount) + "次重试 ■");
}

// Returns the number of whole messages handled.
size_t ReceiveBytes(Game& game, std::string_view bytes, size_t budget) {
  TradeLink& link = game.trade;
  const std::vector<std::string> messages = TakeTradeMessages(link.framer, bytes);
  if (link.framer.overflowed || messages.size() > budget) {
    DropFloodingPeer(game);
    return messages.size();
  }
  for (const std::string& message : messages) {
    if (!link.open) break;
    TradeActions actions;
    ReceiveTradeMessage(link.session, game.hero.Items, platform::GbkToUtf8(message), Now(game), actions);
    ApplyTradeActions(game, actions);
    if (link.open && link.outbox.size() > kMaxOutbox) {
      DropFloodingPeer(game);
      break;
    }
  }
  return messages.size();
}

void HandleEvent(Game& game, const platform::NetEvent& e, size_t& handled) {
  TradeLink& link = game.trade;
  switch (e.kind) {
    case platform::NetEventKind::Accepted:
    case platform::NetEventKind::Connected:
      if (link.session.active) return;
      SayHello(game);
      return;
    case platform::NetEventKind::Data:
      handled += ReceiveBytes(game, e.data, kMaxMessagesPerPoll - std::min(handled, kMaxMessagesPerPoll));
      return;
    case platform::NetEventKind::Closed:
    case platform::NetEventKind::Error:
      if (link.role == TradeRole::Join && !link.session.active && game.net().State() != platform::NetState::Connected) {
        CountFailedAttempt(game);
        return;
      }
      // A connection that breaks without goodbye ends the trade too, rather than waiting
      // for a pump that can never be acknowledged.
      LoseConnection(game);
      return;
  }
}

// The link ends after a failed send, once everything that arrived with it was handled.
void EndIfSendFailed(Game& game) {
  if (game.trade.open && game.trade.send_failed) LoseConnection(game);
}

void SaveExchange(Game& game) {
  TradeLink& link = game.trade;
  if (SaveItemsOnly(game)) {
    link.unsaved = false;
    return;
  }
  link.unsaved = true;
  AppendTradeJournal(game, "存档失败\t" + link.session.OwnId + " 的交易结果只在内存中");
  ShowTradeMessage(game, kSaveFailed);
}

}  // namespace

void LoseConnection(Game& game) {
  if (!game.trade.open) return;
  TradeActions actions;
  ConnectionLost(game.trade.session, actions);
  game.trade.goodbye_sent = true;  // nobody is left to hear it
  ApplyTradeActions(game, actions);
}

void DropFloodingPeer(Game& game) {
  if (!game.trade.open) return;
  TradeLink& link = game.trade;
  TradeActions actions;
  if (OutcomeUnknown(link.session)) {
    ConnectionLost(link.session, actions);  // the outcome is unknown all the same
  } else {
    actions.push_back({TradeEffect::Message, std::string(kFlooded)});
    actions.push_back({TradeEffect::CloseWindow, {}});
    link.session.closed = true;
  }
  ApplyTradeActions(game, actions);
}

bool OpenTradeLink(Game& game, TradeRole role, std::string_view address, std::string_view own_id) {
  TradeLink& link = game.trade;
  const uint16_t port = link.port;
  link = TradeLink{};
  link.port = port;
  link.role = role;
  link.address = std::string(address);
  link.session.OwnId = std::string(own_id);
  game.net().Close();
  if (role == TradeRole::Host && !game.net().Listen(link.port)) return false;
  link.open = true;
  link.poll = PollTradeLink;
  return true;
}

void PollTradeLink(Game& game) {
  if (!game.trade.open) return;
  DrainOutbox(game);
  std::vector<platform::NetEvent> events;
  game.net().Poll(events);
  size_t handled = 0;
  for (const platform::NetEvent& e : events) {
    if (!game.trade.open) return;
    HandleEvent(game, e, handled);
  }
  EndIfSendFailed(game);
}

void OnTradePumpTimer(Game& game) {
  if (!game.trade.open) return;
  DrainOutbox(game);
  TradeActions actions;
  RunSendPump(game.trade.session, Now(game), actions);
  ApplyTradeActions(game, actions);
  EndIfSendFailed(game);
}

void OnTradeRetryTimer(Game& game) {
  TradeLink& link = game.trade;
  if (!link.open || link.role != TradeRole::Join || link.session.active) return;
  // A refusal at once is counted here; an attempt that fails later arrives as an Error or Closed
  // event and is counted in HandleEvent.
  if (!game.net().Connect(link.address, link.port)) CountFailedAttempt(game);
}

void ApplyTradeActions(Game& game, const TradeActions& actions) {
  TradeLink& link = game.trade;
  // A message box waits for the player; when the link ends with it, the connection is closed
  // first, so the peer is not left talking to a socket nobody reads.
  const bool closes = std::any_of(actions.begin(), actions.end(),
                                  [](const TradeAction& a) { return a.effect == TradeEffect::CloseWindow; });
  std::vector<std::string> after_close;
  for (const TradeAction& a : actions) {
    if (!link.open) break;
    switch (a.effect) {
      case TradeEffect::Send:
        if (a.text == kGoodbye) link.goodbye_sent = true;
        Transmit(game, a.text);
        break;
      case TradeEffect::Log: TradeLog(game, a.text); break;
      case TradeEffect::Message:
        if (closes)
          after_close.push_back(a.text);
        else
          ShowTradeMessage(game, a.text);
        break;
      case TradeEffect::LinkActive: StartTradePump(game); break;
      case TradeEffect::Redraw: RedrawTradeItems(game); break;
      case TradeEffect::SaveItems: SaveExchange(game); break;
      case TradeEffect::Journal: AppendTradeJournal(game, a.text); break;
      case TradeEffect::CloseWindow: FinishTradeWindow(game); break;
    }
  }
  for (const std::string& text : after_close) ShowTradeMessage(game, text);
  if (link.open) ShowTradeMarks(game);
}

void CloseTradeLink(Game& game) {
  TradeLink& link = game.trade;
  link.open = false;
  link.session.closed = true;
  // What still waits for its gap goes now, the goodbye among it: nothing is read after this.
  for (const std::string& text : link.outbox) game.net().Send(platform::Utf8ToGbk(text));
  link.outbox.clear();
  if (!link.goodbye_sent && game.net().State() == platform::NetState::Connected) game.net().Send(kGoodbye);
  link.goodbye_sent = true;
  game.net().Close();
}

}  // namespace realm
