#include "trade/trade_link.h"

#include <vector>

#include "core/game.h"
#include "platform/clock.h"
#include "platform/tcp.h"
#include "platform/text.h"
#include "saves/save_game.h"
#include "trade/trade_window.h"

namespace realm {
namespace {

constexpr std::string_view kNetworkBroken = "连接已断开";
constexpr std::string_view kConnectGaveUp = "连接失败！结束交易！";
constexpr std::string_view kSaveFailed = "存档失败！";

bool HasNet(const Game& game) { return game.sys.net != nullptr; }

// Sends a UTF-8 message as code page 936. False when the connection refused it.
bool SendText(Game& game, std::string_view text) {
  return game.net().State() == platform::NetState::Connected &&
         game.net().Send(platform::Utf8ToGbk(text));
}

// The connection is up: say hello and start unagreed.
void SayHello(Game& game) {
  TradeLink& link = game.trade;
  link.session.CMY = false;
  ShowTradeMarks(game);
  if (!SendText(game, BuildHello(link.session.OwnId))) LoseConnection(game);
}

void CountFailedAttempt(Game& game) {
  TradeSession& s = game.trade.session;
  if (s.RetryCount >= kMaxConnectRetries) {
    ShowTradeMessage(game, kConnectGaveUp);
    CloseTradeWindow(game);
    return;
  }
  ++s.RetryCount;
  TradeLog(game, "■ 连接主机失败，进行第" + std::to_string(s.RetryCount) + "次重试 ■");
}

void ReceiveBytes(Game& game, std::string_view bytes) {
  TradeLink& link = game.trade;
  for (const std::string& message : TakeTradeMessages(link.framer, bytes)) {
    if (!link.open) return;
    TradeActions actions;
    ReceiveTradeMessage(link.session, game.hero.Items, platform::GbkToUtf8(message),
                        game.clock().TickCount(), actions);
    ApplyTradeActions(game, actions);
  }
}

void HandleEvent(Game& game, const platform::NetEvent& e) {
  TradeLink& link = game.trade;
  switch (e.kind) {
    case platform::NetEventKind::Accepted:
    case platform::NetEventKind::Connected:
      if (link.session.active) return;
      SayHello(game);
      return;
    case platform::NetEventKind::Data:
      ReceiveBytes(game, e.data);
      return;
    case platform::NetEventKind::Closed:
    case platform::NetEventKind::Error:
      if (link.role == TradeRole::Join && !link.session.active &&
          game.net().State() != platform::NetState::Connected) {
        CountFailedAttempt(game);
        return;
      }
      // A connection that breaks without goodbye ends the trade too, rather than waiting
      // for a pump that can never be acknowledged.
      LoseConnection(game);
      return;
  }
}

}  // namespace

void LoseConnection(Game& game) {
  if (!game.trade.open) return;
  ShowTradeMessage(game, kNetworkBroken);
  CloseTradeWindow(game);
}

bool OpenTradeLink(Game& game, TradeRole role, std::string_view address, std::string_view own_id) {
  if (!HasNet(game)) return false;
  TradeLink& link = game.trade;
  link = TradeLink{};
  link.role = role;
  link.address = std::string(address);
  link.session.OwnId = std::string(own_id);
  game.net().Close();
  if (role == TradeRole::Host && !game.net().Listen(kTradePort)) return false;
  link.open = true;
  return true;
}

void PollTradeLink(Game& game) {
  if (!game.trade.open || !HasNet(game)) return;
  std::vector<platform::NetEvent> events;
  game.net().Poll(events);
  for (const platform::NetEvent& e : events) {
    if (!game.trade.open) return;
    HandleEvent(game, e);
  }
}

void OnTradePumpTimer(Game& game) {
  if (!game.trade.open) return;
  TradeActions actions;
  RunSendPump(game.trade.session, game.clock().TickCount(), actions);
  ApplyTradeActions(game, actions);
}

void OnTradeRetryTimer(Game& game) {
  TradeLink& link = game.trade;
  if (!link.open || link.role != TradeRole::Join || link.session.active) return;
  if (!game.net().Connect(link.address, kTradePort)) CountFailedAttempt(game);
}

void ApplyTradeActions(Game& game, const TradeActions& actions) {
  for (const TradeAction& a : actions) {
    if (!game.trade.open) return;
    switch (a.effect) {
      case TradeEffect::Send:
        if (!SendText(game, a.text)) {
          LoseConnection(game);
          return;
        }
        break;
      case TradeEffect::Log:
        TradeLog(game, a.text);
        break;
      case TradeEffect::Message:
        ShowTradeMessage(game, a.text);
        break;
      case TradeEffect::LinkActive:
        StartTradePump(game);
        break;
      case TradeEffect::Redraw:
        RedrawTradeItems(game);
        break;
      case TradeEffect::SaveItems:
        // The exchange stands in memory either way; the player must learn it is not on disk.
        if (!SaveItemsOnly(game)) TradeLog(game, kSaveFailed);
        break;
      case TradeEffect::CloseWindow:
        CloseTradeWindow(game);
        return;
    }
  }
  ShowTradeMarks(game);
}

void CloseTradeLink(Game& game) {
  TradeLink& link = game.trade;
  link.open = false;
  link.session.closed = true;
  if (!HasNet(game)) return;
  if (game.net().State() == platform::NetState::Connected) game.net().Send(kGoodbye);
  game.net().Close();
}

}  // namespace realm
