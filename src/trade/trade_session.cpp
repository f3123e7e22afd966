#include "trade/trade_session.h"

#include <optional>

#include "trade/trade_item_encoding.h"

namespace realm {
namespace {

constexpr std::string_view kConnected = "■ 连接成功 可以进行交易 ■ ";
constexpr std::string_view kSameId = "双方的角色名重复，不能进行交易！";
constexpr std::string_view kNoRoom = "■ 你的道具栏剩余容量不足 不能完成交易操作 ■";
constexpr std::string_view kPeerLeft = "对方已断开连接，交易结束。";
constexpr std::string_view kNetworkStuck = "网络不通畅，连接被迫断开";
constexpr std::string_view kForged = "★ 不能交易锻造后的装备 ★";
constexpr std::string_view kNotSendable = "★ 这件道具不能交易 ★";
constexpr std::string_view kTradeDone = "※ 交易成功 ※";

void Emit(TradeActions& out, TradeEffect effect, std::string_view text = {}) {
  out.push_back({effect, std::string(text)});
}

void Close(TradeSession& s, TradeActions& out) {
  s.closed = true;
  Emit(out, TradeEffect::CloseWindow);
}

bool HasRoomForPeerOffer(const TradeSession& s, const ItemTable& items) {
  return FreeBagSlotsIn(items) >= DfIm(s);
}

int FirstEmptyBagSlot(const ItemTable& items) {
  for (int slot = kFirstBagSlot; slot <= kLastBagSlot; ++slot)
    if (items[static_cast<size_t>(slot)].IsEmpty()) return slot;
  return 0;
}

int FirstFreeOfferPlace(const TradeSession& s) {
  for (int place = 1; place <= kOfferPlaces; ++place)
    if (s.MyOffer[static_cast<size_t>(place)].IsEmpty()) return place;
  return 0;
}

// The program unchecks this side's mark the way a click would: the peer hears of it when the
// queue and the room allow.
void UncheckMine(TradeSession& s, const ItemTable& items) {
  if (!s.CMY) return;
  s.CMY = false;
  if (s.SendList.size() < kBusyQueueLength && HasRoomForPeerOffer(s, items))
    s.SendList.push_back(BuildAgree(false));
}

// Control characters would let a peer forge log lines of ours.
std::string Printable(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return out;
}

void ReceiveHello(TradeSession& s, const TradeMessage& m, TradeActions& out) {
  if (s.active) return;  // a second hello must not change who we trade with
  s.PeerId = m.payload;
  if (s.PeerId == s.OwnId) {
    Emit(out, TradeEffect::Message, kSameId);
    Close(s, out);
    return;
  }
  s.active = true;
  Emit(out, TradeEffect::LinkActive);
  Emit(out, TradeEffect::Log, kConnected);
}

void ReceiveOffer(TradeSession& s, ItemTable& items, const TradeMessage& m, TradeActions& out) {
  std::optional<OfferChange> change = ParseOfferPayload(m.payload);
  if (!change) return;
  // An honest peer never puts up a forged item; one that claims to is not believed.
  if (change->filled && change->item.dzlevel > 0) return;
  s.CDF = false;
  UncheckMine(s, items);
  s.PeerOffer[static_cast<size_t>(change->place)] = change->filled ? change->item : ItemRecord{};
  Emit(out, TradeEffect::Redraw);
}

void ReceiveAgree(TradeSession& s, ItemTable& items, const TradeMessage& m, TradeActions& out) {
  if (std::optional<bool> mark = ParseAgreePayload(m.payload)) s.CDF = *mark;
  if (!(s.CMY && s.CDF)) return;
  if (HasRoomForPeerOffer(s, items)) {
    CompleteTrade(s, items, out);
    return;
  }
  s.CMY = false;
  s.SendList.push_back(BuildAgree(false));
  Emit(out, TradeEffect::Log, kNoRoom);
}

// What waited more than two seconds for its acknowledgement goes back into the queue.
void RequeueOverdue(TradeSession& s, uint32_t now) {
  for (size_t d = 1; d <= 9; ++d) {
    if (s.SentAt[d] == 0 || now - s.SentAt[d] <= kResendAfterMs) continue;
    s.SentAt[d] = 0;
    s.SendList.push_back(s.YzList[d]);
    s.YzList[d] = "0";
  }
}

}  // namespace

int DfIm(const TradeSession& s) {
  int n = 0;
  for (int place = 1; place <= kOfferPlaces; ++place)
    if (!s.PeerOffer[static_cast<size_t>(place)].IsEmpty()) ++n;
  return n;
}

int FreeBagSlotsIn(const ItemTable& items) {
  int n = 0;
  for (int slot = kFirstBagSlot; slot <= kLastBagSlot; ++slot)
    if (items[static_cast<size_t>(slot)].IsEmpty()) ++n;
  return n;
}

void ReceiveTradeMessage(TradeSession& s, ItemTable& items, std::string_view text, uint32_t now,
                         TradeActions& out) {
  if (s.closed) return;
  if (std::optional<TradeMessage> m = ParseTradeMessage(text)) {
    switch (m->type) {
      case TradeMessageType::Hello:
        ReceiveHello(s, *m, out);
        break;
      case TradeMessageType::Chat:
      case TradeMessageType::Offer:
      case TradeMessageType::Agree:
        if (!s.active) break;  // an honest peer says hello before anything else
        Emit(out, TradeEffect::Send, BuildAck(m->digit));
        if (m->type == TradeMessageType::Chat)
          Emit(out, TradeEffect::Log, s.PeerId + " -> " + Printable(m->payload));
        if (m->type == TradeMessageType::Offer) ReceiveOffer(s, items, *m, out);
        if (m->type == TradeMessageType::Agree) ReceiveAgree(s, items, *m, out);
        break;
      case TradeMessageType::Ack:
        if (s.active) s.SentAt[static_cast<size_t>(m->digit)] = 0;
        break;
      case TradeMessageType::Goodbye:
        Emit(out, TradeEffect::Message, kPeerLeft);
        Close(s, out);
        return;
      case TradeMessageType::Unknown:
        break;
    }
  }
  if (!s.closed) RequeueOverdue(s, now);
}

void RunSendPump(TradeSession& s, uint32_t now, TradeActions& out) {
  if (s.closed || !s.active || s.SendList.empty()) return;
  size_t digit = 0;
  for (size_t d = 1; d <= 9 && digit == 0; ++d)
    if (s.SentAt[d] == 0) digit = d;
  if (digit == 0) {
    Emit(out, TradeEffect::Message, kNetworkStuck);
    Close(s, out);
    return;
  }
  const std::string m = s.SendList.front();
  s.SendList.pop_front();
  Emit(out, TradeEffect::Send, WithDigit(m, static_cast<int>(digit)));
  s.SentAt[digit] = now == 0 ? 1 : now;  // 0 would mean the digit is free
  s.YzList[digit] = m;
}

void Say(TradeSession& s, std::string_view text, TradeActions& out) {
  s.SendList.push_back(BuildChat(text));
  Emit(out, TradeEffect::Log, text);
}

bool PutUpItem(TradeSession& s, ItemTable& items, int slot, TradeActions& out) {
  if (slot < kFirstBagSlot || slot > kLastBagSlot) return false;
  ItemRecord& item = items[static_cast<size_t>(slot)];
  if (item.IsEmpty()) return false;
  if (item.dzlevel > 0) {
    Emit(out, TradeEffect::Log, kForged);
    return false;
  }
  const int place = FirstFreeOfferPlace(s);
  if (place == 0) return false;
  const std::optional<std::string> message = BuildOfferFilled(place, item);
  if (!message) {
    Emit(out, TradeEffect::Log, kNotSendable);
    return false;
  }
  s.CDF = false;
  UncheckMine(s, items);
  s.MyOffer[static_cast<size_t>(place)] = item;
  item = ItemRecord{};
  Emit(out, TradeEffect::Redraw);
  s.SendList.push_back(*message);
  return true;
}

void TakeBackItem(TradeSession& s, ItemTable& items, int place, TradeActions& out) {
  if (place < 1 || place > kOfferPlaces) return;
  const int slot = FirstEmptyBagSlot(items);
  if (slot == 0) return;
  ItemRecord& offered = s.MyOffer[static_cast<size_t>(place)];
  items[static_cast<size_t>(slot)] = offered;
  offered = ItemRecord{};
  s.SendList.push_back(BuildOfferEmptied(place));
  s.CDF = false;
  UncheckMine(s, items);
  Emit(out, TradeEffect::Redraw);
}

void SetAgreeMark(TradeSession& s, ItemTable& items, bool checked, TradeActions& out) {
  s.CMY = checked;
  if (HasRoomForPeerOffer(s, items)) {
    s.SendList.push_back(BuildAgree(checked));
    if (s.CMY && s.CDF) CompleteTrade(s, items, out);
    return;
  }
  if (s.CMY) {
    Emit(out, TradeEffect::Log, kNoRoom);
    s.CMY = false;
  }
}

void CompleteTrade(TradeSession& s, ItemTable& items, TradeActions& out) {
  for (size_t place = 1; place <= kOfferPlaces; ++place) {
    ItemRecord& offered = s.PeerOffer[place];
    if (offered.IsEmpty()) continue;
    const int slot = FirstEmptyBagSlot(items);
    if (slot == 0) continue;  // the room check before makes this impossible
    items[static_cast<size_t>(slot)] = offered;
    offered = ItemRecord{};
  }
  for (ItemRecord& mine : s.MyOffer) mine = ItemRecord{};
  Emit(out, TradeEffect::SaveItems);
  Emit(out, TradeEffect::Log, kTradeDone);
  UncheckMine(s, items);
  s.CDF = false;
  Emit(out, TradeEffect::Redraw);
}

}  // namespace realm
