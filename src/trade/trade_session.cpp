#include "trade/trade_session.h"

#include <algorithm>
#include <optional>

#include "platform/text.h"
#include "trade/trade_item_encoding.h"

namespace realm {
namespace {

constexpr std::string_view kConnected = "■ 连接成功 可以进行交易 ■ ";
constexpr std::string_view kSameId = "双方的角色名重复，不能进行交易！";
constexpr std::string_view kNoRoom = "■ 你的道具栏剩余容量不足 不能完成交易操作 ■";
constexpr std::string_view kPeerLeft = "对方已断开连接，交易结束。";
constexpr std::string_view kNetworkStuck = "网络不通畅，连接被迫断开";
constexpr std::string_view kNetworkBroken = "连接已断开";
constexpr std::string_view kForged = "★ 不能交易锻造后的装备 ★";
constexpr std::string_view kNotSendable = "★ 这件道具不能交易 ★";
constexpr std::string_view kTradeDone = "※ 交易成功 ※";
constexpr std::string_view kConfirming = "■ 正在等待对方确认交易 请稍候 ■";
constexpr std::string_view kUnreadable = "对方的物品无法识别";
// How an unconfirmed exchange stands on this side, for the journal's reader.
constexpr std::string_view kWeExchanged = "本方已交换，对方是否交换未知";
constexpr std::string_view kWeKept = "本方未交换，对方是否交换未知";
constexpr std::string_view kUnreadableRefused = "■ 对方的物品无法识别 请对方先取回该物品 ■";
constexpr std::string_view kUnsure =
    "连接已断开，无法确认对方是否完成了这次交易。\r\n双方的道具已记入存档目录中的交易记录 trade.log。";

constexpr int kChatKey = 0;
constexpr int kAgreeKey = 11;

void Emit(TradeActions& out, TradeEffect effect, std::string_view text = {}) {
  out.push_back({effect, std::string(text)});
}

void Close(TradeSession& s, TradeActions& out) {
  s.closed = true;
  Emit(out, TradeEffect::CloseWindow);
}

bool HasRoomForPeerOffer(const TradeSession& s, const ItemTable& items) { return FreeBagSlotsIn(items) >= DfIm(s); }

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

// What a queued message announces: an offer place, the mark, or nothing (chat).
int KeyOf(std::string_view queued) {
  if (queued.starts_with("JY")) return kAgreeKey;
  if (queued.starts_with("WC") && queued.size() >= 5) {
    const int place = (queued[3] - '0') * 10 + (queued[4] - '0');
    if (place >= 1 && place <= kOfferPlaces) return place;
  }
  return kChatKey;
}

bool Stale(const TradeSession& s, int key, uint64_t serial) {
  return key != kChatKey && serial < s.key_serial[static_cast<size_t>(key)];
}

// A queued entry that a later one has made pointless. A withdrawal of our mark is never
// skipped, even when we checked the mark again meanwhile: the peer may hold our earlier "JY1"
// and commit on it when our acknowledgement overtakes the new one still in the queue.
bool Superseded(const TradeSession& s, const QueuedMessage& m) {
  if (m.text == BuildAgree(false) && m.digit == 0) return false;
  return Stale(s, m.key, m.serial);
}

void Queue(TradeSession& s, std::string text) {
  QueuedMessage m;
  m.key = KeyOf(text);
  m.text = std::move(text);
  m.serial = ++s.next_serial;
  if (m.key != kChatKey) s.key_serial[static_cast<size_t>(m.key)] = m.serial;
  if (m.key == kAgreeKey) s.agree_acked = false;
  // An unsent offer message for the same place says nothing the new one does not; dropping
  // it keeps the queue within the ten places however fast the player clicks.
  if (m.key >= 1 && m.key <= kOfferPlaces)
    std::erase_if(s.SendList, [&](const QueuedMessage& q) { return q.key == m.key && q.digit == 0; });
  // A withdrawal of our mark jumps the queue: the peer must learn of it before anything we
  // acknowledge later, or it could commit on a mark we no longer have.
  if (m.text == BuildAgree(false))
    s.SendList.push_front(std::move(m));
  else
    s.SendList.push_back(std::move(m));
}

// The program unchecks this side's mark the way a click would, and the peer always hears of
// it, whatever the queue holds: a "JY1" still queued is superseded by it.
void UncheckMine(TradeSession& s) {
  if (!s.CMY) return;
  s.CMY = false;
  Queue(s, BuildAgree(false));
}

int FreeDigit(const TradeSession& s) {
  for (size_t d = 1; d <= 9; ++d)
    if (s.copies[d] == 0) return static_cast<int>(d);
  return 0;
}

// Sends the message at the head of the queue. False when no digit is free.
bool SendHead(TradeSession& s, uint32_t now, TradeActions& out) {
  const QueuedMessage m = s.SendList.front();
  if (Superseded(s, m)) {
    s.SendList.pop_front();  // superseded while it waited: sending it would undo a later change
    return true;
  }
  const int digit = m.digit != 0 ? m.digit : FreeDigit(s);
  if (digit == 0) return false;
  const size_t d = static_cast<size_t>(digit);
  s.SendList.pop_front();
  Emit(out, TradeEffect::Send, WithDigit(m.text, digit));
  ++s.copies[d];
  s.SentAt[d] = now == 0 ? 1 : now;  // 0 means not waiting
  s.YzList[d] = m.text;
  s.sent_key[d] = m.key;
  s.sent_serial[d] = m.serial;
  return true;
}

std::string ItemNames(const std::array<ItemRecord, kOfferPlaces + 1>& offer) {
  std::string names;
  for (size_t place = 1; place <= kOfferPlaces; ++place) {
    if (offer[place].IsEmpty()) continue;
    if (!names.empty()) names += "、";
    names += offer[place].Name;
  }
  return names.empty() ? "（无）" : names;
}

std::string JournalLine(const TradeSession& s, std::string_view outcome) {
  return std::string(outcome) + "\t" + s.OwnId + " 给出：" + ItemNames(s.MyOffer) + "\t" + s.PeerId + " 给出：" +
         ItemNames(s.PeerOffer);
}

// Everything queued goes out, then the goodbye.
void SayGoodbye(TradeSession& s, uint32_t now, TradeActions& out) {
  while (!s.SendList.empty())
    if (!SendHead(s, now, out)) s.SendList.pop_front();
  Emit(out, TradeEffect::Send, kGoodbye);
  Close(s, out);
}

// A queued withdrawal of our mark leaves now (before an acknowledgement that follows it).
void SendWithdrawalFirst(TradeSession& s, uint32_t now, TradeActions& out) {
  if (!s.SendList.empty() && s.SendList.front().text == BuildAgree(false) && !Superseded(s, s.SendList.front()))
    SendHead(s, now, out);
}

// Acknowledging the peer's mark can let it commit: a withdrawal of ours still queued goes
// first. Other acknowledgements leave alone, as a peer that reads one message per arrival
// expects.
void SendAck(TradeSession& s, const TradeMessage& m, uint32_t now, TradeActions& out) {
  if (m.type == TradeMessageType::Agree && m.payload == "1") SendWithdrawalFirst(s, now, out);
  Emit(out, TradeEffect::Send, BuildAck(m.digit));
}

bool MayCommit(const TradeSession& s, const ItemTable& items) {
  return s.CMY && s.CDF && s.agree_acked && !PeerOfferUnreadable(s) && HasRoomForPeerOffer(s, items);
}

// The exchange itself, up to the save: items move, the journal and the save are written.
void Exchange(TradeSession& s, ItemTable& items, TradeActions& out) {
  Emit(out, TradeEffect::Journal, JournalLine(s, "交易成功"));
  // Until the peer shows it has seen what made it exchange too, a broken connection leaves
  // this exchange in doubt.
  s.unconfirmed = JournalLine(s, "未确认") + "\t" + std::string(kWeExchanged);
  for (size_t place = 1; place <= kOfferPlaces; ++place) {
    ItemRecord& offered = s.PeerOffer[place];
    if (offered.IsEmpty()) continue;
    const int slot = FirstEmptyBagSlot(items);
    if (slot == 0) continue;  // the room check before makes this impossible
    items[static_cast<size_t>(slot)] = offered;
    offered = ItemRecord{};
  }
  for (ItemRecord& mine : s.MyOffer) mine = ItemRecord{};
  ++s.exchanges;
  // Nothing announced before the exchange may be repeated after it.
  const uint64_t round = ++s.next_serial;
  for (uint64_t& serial : s.key_serial) serial = round;
  s.agree_acked = false;
  s.unconfirmed_after = round;
  Emit(out, TradeEffect::SaveItems);
  Emit(out, TradeEffect::Log, kTradeDone);
}

// After the exchange: both marks clear; our withdrawal tells the peer, and its acknowledgement
// confirms the exchange.
void AfterExchange(TradeSession& s, TradeActions& out) {
  UncheckMine(s);
  s.CDF = false;
  Emit(out, TradeEffect::Redraw);
}

// The journal line and the message of an exchange whose outcome we cannot know.
void ReportUnknownOutcome(const TradeSession& s, TradeActions& out) {
  Emit(out, TradeEffect::Journal, Locked(s) ? JournalLine(s, "未确认") + "\t" + std::string(kWeKept) : s.unconfirmed);
  Emit(out, TradeEffect::Message, kUnsure);
}

// A close that waited for the peer's answer goes on once the doubt is gone.
void FinishWaitingClose(TradeSession& s, uint32_t now, TradeActions& out) {
  if (!s.closing || s.closed) return;
  if (!OutcomeUnknown(s)) {
    SayGoodbye(s, now, out);
    return;
  }
  if (now - s.closing_since > kCloseWaitMs) {
    ReportUnknownOutcome(s, out);
    SayGoodbye(s, now, out);
  }
}

// Control characters would let a peer forge log lines of ours.
std::string Printable(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (platform::IsControlByte(static_cast<unsigned char>(c))) c = ' ';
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

// The place of an offer payload whose item could not be read: 1..10, or 0 when the payload is
// not a filled place at all.
int UnreadablePlace(std::string_view payload) {
  if (payload.size() < 3 || payload[0] != '1') return 0;
  const std::optional<OfferChange> emptied = ParseOfferPayload("0" + std::string(payload.substr(1, 2)));
  return emptied ? emptied->place : 0;
}

void ReceiveOffer(TradeSession& s, const TradeMessage& m, TradeActions& out) {
  // Whatever the peer meant, it touched its offer: both marks go, so neither side can agree
  // to an offer the other side's view does not share.
  s.CDF = false;
  UncheckMine(s);
  std::optional<OfferChange> change = ParseOfferPayload(m.payload);
  // An honest peer never puts up a forged item; one that claims to is not believed.
  if (!change || (change->filled && change->item.dzlevel > 0)) {
    // The peer believes this item is on offer; taking it silently would let it give the item
    // away for nothing. The place stays unreadable until the peer announces it again.
    if (const int place = UnreadablePlace(m.payload)) {
      s.PeerOffer[static_cast<size_t>(place)] = ItemRecord{};
      s.PeerUnreadable[static_cast<size_t>(place)] = true;
      Emit(out, TradeEffect::Log, kUnreadable);
      Emit(out, TradeEffect::Redraw);
    }
    return;
  }
  const size_t place = static_cast<size_t>(change->place);
  s.PeerOffer[place] = change->filled ? change->item : ItemRecord{};
  s.PeerUnreadable[place] = false;
  Emit(out, TradeEffect::Redraw);
}

void ReceiveAgree(TradeSession& s, ItemTable& items, const TradeMessage& m, TradeActions& out) {
  const std::optional<bool> mark = ParseAgreePayload(m.payload);
  if (mark) s.CDF = *mark;
  // The peer withdrew its mark: it had seen what we sent before its exchange, if it made one.
  if (mark == false) s.unconfirmed.clear();
  if (!(s.CMY && s.CDF) || HasRoomForPeerOffer(s, items)) return;
  // Goes out before the acknowledgement, so the peer learns it before it could commit.
  s.CMY = false;
  Queue(s, BuildAgree(false));
  Emit(out, TradeEffect::Log, kNoRoom);
}

void ReceiveAck(TradeSession& s, ItemTable& items, int digit, TradeActions& out) {
  const size_t d = static_cast<size_t>(digit);
  if (s.copies[d] == 0) return;  // nothing of ours waits under it
  if (s.YzList[d] == BuildAgree(true) && s.sent_serial[d] == s.key_serial[kAgreeKey]) s.agree_acked = true;
  // Something we sent after the exchange has arrived, so the peer has handled what came before.
  if (s.sent_serial[d] > s.unconfirmed_after) s.unconfirmed.clear();
  if (--s.copies[d] == 0) {
    s.SentAt[d] = 0;
    s.YzList[d] = "0";
  }
  if (MayCommit(s, items)) CompleteTrade(s, items, out);
}

// What waited more than two seconds for its acknowledgement goes out again under its own
// digit, so a late acknowledgement can never be taken for another message's. Superseded
// messages are not repeated, and nothing is repeated while locked: a repeated offer would
// withdraw a mark the peer may already have committed on.
void RequeueOverdue(TradeSession& s, uint32_t now) {
  if (Locked(s)) return;
  for (size_t d = 1; d <= 9; ++d) {
    if (s.SentAt[d] == 0 || now - s.SentAt[d] <= kResendAfterMs) continue;
    s.SentAt[d] = 0;
    if (Stale(s, s.sent_key[d], s.sent_serial[d])) continue;
    QueuedMessage m;
    m.text = s.YzList[d];
    m.digit = static_cast<int>(d);
    m.key = s.sent_key[d];
    m.serial = s.sent_serial[d];
    const bool offer = m.key >= 1 && m.key <= kOfferPlaces;
    s.SendList.push_back(std::move(m));
    if (offer) {
      // The repeat withdraws the peer's marks when it arrives; ours go with it.
      s.CDF = false;
      UncheckMine(s);
    }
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

size_t QueuedCount(const TradeSession& s) { return s.SendList.size(); }

bool Locked(const TradeSession& s) { return s.active && !s.closed && s.CMY && s.CDF && !s.agree_acked; }

bool PeerOfferUnreadable(const TradeSession& s) {
  return std::any_of(s.PeerUnreadable.begin(), s.PeerUnreadable.end(), [](bool b) { return b; });
}

bool OutcomeUnknown(const TradeSession& s) { return Locked(s) || (!s.closed && !s.unconfirmed.empty()); }

void ReceiveTradeMessage(TradeSession& s, ItemTable& items, std::string_view text, uint32_t now, TradeActions& out) {
  if (s.closed) return;
  if (std::optional<TradeMessage> m = ParseTradeMessage(text)) {
    switch (m->type) {
      case TradeMessageType::Hello: ReceiveHello(s, *m, out); break;
      case TradeMessageType::Chat:
      case TradeMessageType::Offer:
      case TradeMessageType::Agree: {
        if (!s.active) break;  // an honest peer says hello before anything else
        if (m->type == TradeMessageType::Chat) Emit(out, TradeEffect::Log, s.PeerId + " -> " + Printable(m->payload));
        if (m->type == TradeMessageType::Offer) ReceiveOffer(s, *m, out);
        if (m->type == TradeMessageType::Agree) ReceiveAgree(s, items, *m, out);
        // The exchange is saved before the acknowledgement lets the peer make its own.
        const bool commit = MayCommit(s, items);
        if (commit) Exchange(s, items, out);
        SendAck(s, *m, now, out);
        if (commit) AfterExchange(s, out);
        break;
      }
      case TradeMessageType::Ack:
        if (s.active) ReceiveAck(s, items, m->digit, out);
        break;
      case TradeMessageType::Goodbye:
        // The peer sends everything before its goodbye; had it exchanged, its acknowledgement
        // of our mark would have arrived first and we would have exchanged too. Only an
        // exchange of ours that it never confirmed stays in doubt.
        if (!s.unconfirmed.empty())
          ReportUnknownOutcome(s, out);
        else
          Emit(out, TradeEffect::Message, kPeerLeft);
        Close(s, out);
        return;
      case TradeMessageType::Unknown: break;
    }
  } else if (s.active && text.starts_with("WC")) {
    // A broken offer message still means the peer's offer is not what we think.
    s.CDF = false;
    UncheckMine(s);
  }
  if (s.closed) return;
  RequeueOverdue(s, now);
  FinishWaitingClose(s, now, out);
}

void RunSendPump(TradeSession& s, uint32_t now, TradeActions& out) {
  if (s.closed || !s.active) return;
  FinishWaitingClose(s, now, out);
  if (s.closed) return;
  // Superseded entries leave without taking the tick.
  while (!s.SendList.empty() && Superseded(s, s.SendList.front())) s.SendList.pop_front();
  if (s.SendList.empty()) return;
  if (!SendHead(s, now, out)) {
    Emit(out, TradeEffect::Message, kNetworkStuck);
    Close(s, out);
  }
}

void Say(TradeSession& s, std::string_view text, TradeActions& out) {
  // Our own chat never carries "*": a reader that ends messages at it must not find commands
  // inside the line.
  std::string line = Printable(platform::Left(text, kMaxChatChars));
  for (size_t at = line.find('*'); at != std::string::npos; at = line.find('*', at)) line.replace(at, 1, "＊");
  Queue(s, BuildChat(line));
  Emit(out, TradeEffect::Log, line);
}

bool PutUpItem(TradeSession& s, ItemTable& items, int slot, TradeActions& out) {
  if (slot < kFirstBagSlot || slot > kLastBagSlot) return false;
  ItemRecord& item = items[static_cast<size_t>(slot)];
  if (item.IsEmpty()) return false;
  if (item.dzlevel > 0) {
    Emit(out, TradeEffect::Log, kForged);
    return false;
  }
  if (Locked(s)) {
    Emit(out, TradeEffect::Log, kConfirming);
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
  s.MyOffer[static_cast<size_t>(place)] = item;
  item = ItemRecord{};
  Queue(s, *message);
  UncheckMine(s);
  Emit(out, TradeEffect::Redraw);
  return true;
}

void TakeBackItem(TradeSession& s, ItemTable& items, int place, TradeActions& out) {
  if (place < 1 || place > kOfferPlaces) return;
  if (Locked(s)) {
    Emit(out, TradeEffect::Log, kConfirming);
    return;
  }
  const int slot = FirstEmptyBagSlot(items);
  if (slot == 0) return;
  ItemRecord& offered = s.MyOffer[static_cast<size_t>(place)];
  items[static_cast<size_t>(slot)] = offered;
  offered = ItemRecord{};
  Queue(s, BuildOfferEmptied(place));
  s.CDF = false;
  UncheckMine(s);
  Emit(out, TradeEffect::Redraw);
}

void SetAgreeMark(TradeSession& s, ItemTable& items, bool checked, TradeActions& out) {
  if (Locked(s)) {
    Emit(out, TradeEffect::Log, kConfirming);
    return;
  }
  if (checked && PeerOfferUnreadable(s)) {
    Emit(out, TradeEffect::Log, kUnreadableRefused);
    return;
  }
  s.CMY = checked;
  if (HasRoomForPeerOffer(s, items)) {
    Queue(s, BuildAgree(checked));
    return;  // the exchange waits for the peer's acknowledgement of this mark
  }
  if (s.CMY) {
    Emit(out, TradeEffect::Log, kNoRoom);
    s.CMY = false;
  }
}

void RequestClose(TradeSession& s, uint32_t now, TradeActions& out) {
  if (s.closed) return;
  if (OutcomeUnknown(s)) {
    if (!s.closing) {
      s.closing = true;
      s.closing_since = now;
      Emit(out, TradeEffect::Log, kConfirming);
    }
    return;
  }
  SayGoodbye(s, now, out);
}

void ConnectionLost(TradeSession& s, TradeActions& out) {
  if (s.closed) return;
  if (OutcomeUnknown(s)) {
    ReportUnknownOutcome(s, out);
  } else {
    Emit(out, TradeEffect::Message, kNetworkBroken);
  }
  Close(s, out);
}

void CompleteTrade(TradeSession& s, ItemTable& items, TradeActions& out) {
  Exchange(s, items, out);
  AfterExchange(s, out);
}

}  // namespace realm
