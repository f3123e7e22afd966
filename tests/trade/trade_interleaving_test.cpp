// Two trade peers joined by a scripted, ordered channel (what TCP gives), explored over every
// interleaving of a bounded set of events: each side's scripted player actions (offers,
// withdrawals, ticks, unticks, chat, close), the send pumps, deliveries in either direction,
// one delay long enough for the senders to repeat what is unacknowledged (the only way a
// repeat arises on an ordered connection), one sudden drop of the connection, and one side
// killed outright. States reached along several interleavings are explored once.
//
// Between two copies of this game, at every end state the two saves together must hold
// exactly the items of the start; only a drop or a kill may leave a side unsure, and then the
// survivor must have said so and journalled it. Against a peer that follows the published wire
// rules literally (literal_peer.h), each of our sessions reads through our own framing; the
// ends in which an item is lost or copied are counted and must stay within what the case
// allows, each with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <set>
#include <utility>
#include <vector>

#include "literal_peer.h"
#include "trade/trade_framing.h"
#include "trade/trade_session.h"

namespace realm {
namespace {

enum class Act { PutUp, TakeBack, Tick, Untick, Chat, Close };
struct Step {
  Act act;
  int arg = 0;  // bag slot for PutUp, offer place for TakeBack
};
using Script = std::vector<Step>;

struct Side {
  bool literal = false;  // a literal peer instead of a copy of this game
  TradeSession s;
  LiteralPeer lit;
  TradeFramer framer;
  ItemTable items{};
  ItemTable saved{};  // what the save file holds
  size_t next = 0;    // next step of the script
  bool unsure = false;
  bool killed = false;
  bool noticed = false;  // a copy of this game has seen its connection end

  bool Closed() const { return killed || (literal ? lit.closed : s.closed); }
  int Exchanges() const { return literal ? lit.exchanges : s.exchanges; }
  bool Waiting() const {
    const auto& at = literal ? lit.SentAt : s.SentAt;
    return std::any_of(at.begin(), at.end(), [](uint32_t t) { return t != 0; });
  }
  bool HasQueued() const { return literal ? !lit.SendList.empty() : (!s.SendList.empty() || s.closing); }
};

struct World {
  Side side[2];
  std::deque<std::string> wire[2];  // in flight from side i to the other, in order
  uint32_t now = 100000;
  bool delayed = false;
  bool dropped = false;
  bool killed = false;
  // Against a literal peer: how its first exchange stood against our side's view.
  std::string literal_exchange;
};

// Why a literal peer's exchange cannot be matched by us, or empty when our side agreed to the
// very same offers at that moment.
std::string JudgeLiteralExchange(const Side& ours, const LiteralOutput& out) {
  for (size_t place = 1; place <= kOfferPlaces; ++place)
    if (!(ours.s.PeerOffer[place] == out.gave[place])) return "its own offer change had not reached us yet";
  for (size_t place = 1; place <= kOfferPlaces; ++place)
    if (!(ours.s.MyOffer[place] == out.took[place])) return "our offer change had not reached it yet";
  if (!ours.s.CMY) return "our withdrawal of the mark had not reached it yet";
  // It exchanges on our mark alone; until its own mark arrives we cannot know, and may still
  // change our offer or lose the connection.
  if (!ours.s.CDF) return "it exchanged on our mark before its own mark reached us";
  return "";
}

enum class EventKind { Player, Pump, Deliver, Delay, Drop, Kill, Notice };
struct Event {
  EventKind kind;
  int who = 0;
};

ItemRecord Item(std::string name) {
  ItemRecord i;
  i.Name = std::move(name);
  i.Type = 5;
  i.Type2 = "物";
  i.Pic1 = 1;
  return i;
}

void Apply(World& w, int who, const TradeActions& actions) {
  Side& me = w.side[who];
  for (const TradeAction& a : actions) {
    switch (a.effect) {
      case TradeEffect::Send:
        if (!w.dropped) w.wire[who].push_back(a.text);
        break;
      case TradeEffect::SaveItems: me.saved = me.items; break;
      case TradeEffect::Journal:
        if (a.text.starts_with("未确认")) me.unsure = true;
        break;
      default: break;
    }
  }
}

void ApplyLiteral(World& w, int who, const LiteralOutput& out) {
  Side& me = w.side[who];
  if (!w.dropped)
    for (const std::string& text : out.sent) w.wire[who].push_back(text);
  if (!out.saved) return;
  me.saved = me.items;
  if (me.lit.exchanges == 1) {
    const std::string why = JudgeLiteralExchange(w.side[1 - who], out);
    w.literal_exchange = why.empty() ? "same" : why;
  }
}

bool PlayerCanAct(const World& w, int who, const std::vector<Script>& scripts) {
  const Side& me = w.side[who];
  return me.next < scripts[static_cast<size_t>(who)].size() && !me.Closed();
}

// The literal peer's player.
void PlayLiteral(World& w, int who, const Step& step) {
  Side& me = w.side[who];
  LiteralOutput out;
  switch (step.act) {
    case Act::PutUp: LiteralPutUp(me.lit, me.items, step.arg, out); break;
    case Act::TakeBack: LiteralTakeBack(me.lit, me.items, step.arg, out); break;
    case Act::Tick: LiteralClickMark(me.lit, me.items, true, out); break;
    case Act::Untick: LiteralClickMark(me.lit, me.items, false, out); break;
    case Act::Chat: LiteralSay(me.lit, "x*JY11"); break;
    case Act::Close: LiteralClose(me.lit, out); break;
  }
  ApplyLiteral(w, who, out);
}

// One step of the player, refused the way the window refuses it.
void Play(World& w, int who, const Step& step) {
  Side& me = w.side[who];
  if (me.literal) {
    PlayLiteral(w, who, step);
    return;
  }
  TradeActions out;
  const bool busy = QueuedCount(me.s) >= kBusyQueueLength;
  switch (step.act) {
    case Act::PutUp: PutUpItem(me.s, me.items, step.arg, out); break;
    case Act::TakeBack: TakeBackItem(me.s, me.items, step.arg, out); break;
    case Act::Tick:
    case Act::Untick: {
      const bool want = step.act == Act::Tick;
      if (!busy && me.s.CMY != want) SetAgreeMark(me.s, me.items, want, out);
      break;
    }
    case Act::Chat:
      if (!busy) Say(me.s, "a*JY11", out);
      break;
    case Act::Close: RequestClose(me.s, w.now, out); break;
  }
  Apply(w, who, out);
}

struct Allowed {
  bool delay = false, drop = false, kill = false;
};

std::vector<Event> Enabled(const World& w, const std::vector<Script>& scripts, const Allowed& allowed) {
  std::vector<Event> events;
  for (int who = 0; who < 2; ++who) {
    const Side& me = w.side[who];
    if (PlayerCanAct(w, who, scripts)) events.push_back({EventKind::Player, who});
    if (!me.Closed() && me.HasQueued()) events.push_back({EventKind::Pump, who});
    if (!w.wire[who].empty()) events.push_back({EventKind::Deliver, who});
    // What a killed side had sent still arrives; then its peer sees the connection end.
    const Side& peer = w.side[1 - who];
    if (peer.killed && w.wire[1 - who].empty() && !me.literal && !me.s.closed && !me.noticed)
      events.push_back({EventKind::Notice, who});
  }
  const bool waiting =
      std::any_of(std::begin(w.side), std::end(w.side), [](const Side& s) { return !s.Closed() && s.Waiting(); });
  if (allowed.delay && !w.delayed && waiting) events.push_back({EventKind::Delay, 0});
  const bool both_open = !w.side[0].Closed() && !w.side[1].Closed();
  if (allowed.drop && !w.dropped && !w.killed && both_open) events.push_back({EventKind::Drop, 0});
  if (allowed.kill && !w.dropped && !w.killed && both_open)
    for (int who = 0; who < 2; ++who) events.push_back({EventKind::Kill, who});
  return events;
}

void Deliver(World& w, int from, const std::string& text) {
  const int to = 1 - from;
  Side& peer = w.side[to];
  if (peer.killed) return;
  if (peer.literal) {
    LiteralOutput out;
    LiteralReceive(peer.lit, peer.items, text, w.now, out);
    ApplyLiteral(w, to, out);
    return;
  }
  // One send of the other side is one arrival here.
  for (const std::string& message : TakeTradeMessages(peer.framer, text)) {
    TradeActions out;
    ReceiveTradeMessage(peer.s, peer.items, message, w.now, out);
    Apply(w, to, out);
  }
}

void Run(World& w, const Event& e, const std::vector<Script>& scripts) {
  if (e.kind == EventKind::Pump && w.side[e.who].literal) {
    LiteralOutput out;
    LiteralPump(w.side[e.who].lit, w.now, out);
    ApplyLiteral(w, e.who, out);
    return;
  }
  switch (e.kind) {
    case EventKind::Player: {
      Side& me = w.side[e.who];
      const Step step = scripts[static_cast<size_t>(e.who)][me.next++];
      Play(w, e.who, step);
      break;
    }
    case EventKind::Pump: {
      TradeActions out;
      RunSendPump(w.side[e.who].s, w.now, out);
      Apply(w, e.who, out);
      break;
    }
    case EventKind::Deliver: {
      const std::string text = w.wire[e.who].front();
      w.wire[e.who].pop_front();
      Deliver(w, e.who, text);
      break;
    }
    case EventKind::Delay:
      w.delayed = true;
      w.now += kResendAfterMs + 100;
      break;
    case EventKind::Drop:
      w.dropped = true;
      for (int who = 0; who < 2; ++who) {
        w.wire[who].clear();
        Side& me = w.side[who];
        if (me.literal) {
          me.lit.closed = true;  // a break without goodbye goes unnoticed; nothing more happens
          continue;
        }
        TradeActions out;
        ConnectionLost(me.s, out);
        Apply(w, who, out);
      }
      break;
    case EventKind::Kill:
      w.killed = true;
      w.side[e.who].killed = true;
      w.wire[1 - e.who].clear();  // nobody reads it any more
      break;
    case EventKind::Notice: {
      Side& me = w.side[e.who];
      me.noticed = true;
      TradeActions out;
      ConnectionLost(me.s, out);
      Apply(w, e.who, out);
      break;
    }
  }
}

void AppendNames(std::string& key, const ItemRecord* first, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    key += first[i].Name;
    key += ',';
  }
  key += '|';
}

std::string StateKey(const World& w) {
  std::string key = std::to_string(w.now) + (w.delayed ? "D" : "-") + (w.dropped ? "X" : "-") + (w.killed ? "K" : "-") +
                    w.literal_exchange;
  for (int who = 0; who < 2; ++who) {
    const Side& me = w.side[who];
    key += std::to_string(me.killed) + std::to_string(me.noticed) + me.framer.pending + "|";
    if (me.literal) {
      const LiteralPeer& p = me.lit;
      key += std::to_string(p.active) + std::to_string(p.closed) + std::to_string(p.CMY) + std::to_string(p.CDF) +
             std::to_string(p.mark_out_of_date) + p.sent_mark + std::to_string(p.exchanges) + std::to_string(me.next) +
             "|";
      for (const std::string& m : p.SendList) key += m + ";";
      for (size_t d = 1; d <= 9; ++d) key += p.YzList[d] + std::to_string(p.SentAt[d]) + ";";
      AppendNames(key, &p.MyOffer[1], kOfferPlaces);
      AppendNames(key, &p.PeerOffer[1], kOfferPlaces);
      AppendNames(key, &me.items[kFirstBagSlot], kLastBagSlot - kFirstBagSlot + 1);
      AppendNames(key, &me.saved[kFirstBagSlot], kLastBagSlot - kFirstBagSlot + 1);
      for (const std::string& m : w.wire[who]) key += m + ";";
      key += '#';
      continue;
    }
    const TradeSession& s = me.s;
    char flags[24];
    std::snprintf(flags, sizeof flags, "%d%d%d%d%d%d%d%d%d%zu", s.active, s.closed, s.CMY, s.CDF, s.agree_acked,
                  s.closing, me.unsure, s.exchanges, s.unconfirmed.empty(), me.next);
    key += flags;
    for (size_t place = 1; place <= kOfferPlaces; ++place) key += s.PeerUnreadable[place] ? "u" : "-";
    for (const QueuedMessage& m : s.SendList)
      key += m.text + std::to_string(m.digit) + ":" + std::to_string(m.serial) + ";";
    key += '|';
    for (size_t d = 1; d <= 9; ++d)
      key += s.YzList[d] + std::to_string(s.SentAt[d]) + "/" + std::to_string(s.copies[d]) + "/" +
             std::to_string(s.sent_serial[d]) + ";";
    for (uint64_t serial : s.key_serial) key += std::to_string(serial) + ",";
    key += std::to_string(s.next_serial);
    AppendNames(key, &s.MyOffer[1], kOfferPlaces);
    AppendNames(key, &s.PeerOffer[1], kOfferPlaces);
    AppendNames(key, &me.items[kFirstBagSlot], kLastBagSlot - kFirstBagSlot + 1);
    AppendNames(key, &me.saved[kFirstBagSlot], kLastBagSlot - kFirstBagSlot + 1);
    for (const std::string& m : w.wire[who]) key += m + ";";
    key += '#';
  }
  return key;
}

std::multiset<std::string> SavedItems(const World& w) {
  std::multiset<std::string> names;
  for (const Side& me : w.side)
    for (int slot = kFirstBagSlot; slot <= kLastBagSlot; ++slot)
      if (!me.saved[static_cast<size_t>(slot)].IsEmpty()) names.insert(me.saved[static_cast<size_t>(slot)].Name);
  return names;
}

std::string Describe(const World& w, const Event& e) {
  const std::string who = e.who == 0 ? "甲 " : "乙 ";
  switch (e.kind) {
    case EventKind::Player: {
      return who + "plays step " + std::to_string(w.side[e.who].next);
    }
    case EventKind::Pump: return who + "pump";
    case EventKind::Deliver: return who + "-> " + w.wire[e.who].front();
    case EventKind::Delay: return "delay";
    case EventKind::Drop: return "drop";
    case EventKind::Kill: return who + "killed";
    case EventKind::Notice: return who + "sees the connection end";
  }
  return "?";
}

struct Explorer {
  std::vector<Script> scripts;
  Allowed allowed;
  std::multiset<std::string> start;
  // Per explored state (by a 128-bit digest of its full description): the number of complete
  // interleavings from it to an end state.
  std::map<std::pair<uint64_t, uint64_t>, double> runs_from;
  // States on the path being explored: coming back to one is a loop of repeats and
  // acknowledgements that changed nothing, so that branch adds no new state and is cut there.
  std::set<std::pair<uint64_t, uint64_t>> on_path;
  size_t loops_cut = 0;
  size_t end_states = 0;
  size_t unsure_ends = 0;
  size_t exchanged_ends = 0;
  // Against a literal peer: ends with an item lost or copied, and of those the ones our side
  // said nothing about, by reason.
  size_t broken_ends = 0;
  size_t silent_broken_ends = 0;
  std::map<std::string, size_t> broken_by_reason;
  std::vector<std::string> failures;
  std::vector<std::string> path;  // the events that led to the state being explored

  std::string Trace() const {
    std::string trace;
    for (const std::string& step : path) trace += "\n  " + step;
    return trace;
  }

  void CheckBetweenCopies(const World& w) {
    const bool unsure = w.side[0].unsure || w.side[1].unsure;
    const bool cut = w.dropped || w.killed;
    std::string why;
    if (SavedItems(w) != start && !unsure) why = "items lost or copied without a word";
    if (unsure && !cut) why = "unsure without a dropped connection";
    if (!cut && w.side[0].s.exchanges != w.side[1].s.exchanges) why = "one side exchanged alone";
    if (SavedItems(w) != start && w.dropped) {
      // The unsure side kept its items; the journal line is how the player recovers. It can
      // only be the side that never exchanged while the other did.
      const int lone = w.side[0].s.exchanges > w.side[1].s.exchanges ? 1 : 0;
      if (!w.side[lone].unsure) why = "the side that says it is sure lost or copied items";
    }
    if (SavedItems(w) != start && w.killed) {
      const int survivor = w.side[0].killed ? 1 : 0;
      if (!w.side[survivor].unsure) why = "the survivor of a kill says nothing of a lost or copied item";
    }
    if (!why.empty() && failures.size() < 5) failures.push_back(why + " after:" + Trace());
  }

  // The peer's rules let it exchange on a view we do not share yet; those ends are its own.
  // Every other loss is ours: we exchanged when it did not, or did not follow an exchange it
  // made on the very offers we had agreed to, without a broken connection to explain it.
  void CheckAgainstLiteral(const World& w) {
    if (SavedItems(w) == start) return;
    ++broken_ends;
    const Side& ours = w.side[0];
    const Side& peer = w.side[1];
    const bool said = ours.unsure;
    if (!said) ++silent_broken_ends;
    std::string reason;
    if (peer.lit.exchanges > ours.s.exchanges && !w.literal_exchange.empty() && w.literal_exchange != "same")
      reason = "it exchanged alone: " + w.literal_exchange;
    else if (w.dropped && said)
      reason = "a drop, journalled";
    else if (peer.lit.mark_out_of_date)
      reason = "its mark on the wire did not match its box";
    else
      reason = "ours";
    ++broken_by_reason[reason];
    if (reason == "ours" && failures.size() < 3)
      failures.push_back("we lost or copied an item (exchanges: ours " + std::to_string(ours.s.exchanges) + ", its " +
                         std::to_string(peer.lit.exchanges) + "; its exchange: " + w.literal_exchange +
                         ") after:" + Trace());
  }

  void CheckEnd(const World& w) {
    ++end_states;
    if (w.side[0].unsure || w.side[1].unsure) ++unsure_ends;
    if (w.side[0].Exchanges() > 0) ++exchanged_ends;
    if (w.side[0].literal || w.side[1].literal)
      CheckAgainstLiteral(w);
    else
      CheckBetweenCopies(w);
  }

  double Explore(const World& w) {
    const std::string text = StateKey(w);
    uint64_t fnv = 1469598103934665603ull;
    for (unsigned char c : text) fnv = (fnv ^ c) * 1099511628211ull;
    const std::pair<uint64_t, uint64_t> key{std::hash<std::string>{}(text), fnv};
    if (auto it = runs_from.find(key); it != runs_from.end()) return it->second;
    if (!on_path.insert(key).second) {
      ++loops_cut;
      return 0;
    }
    const std::vector<Event> events = Enabled(w, scripts, allowed);
    double runs = 0;
    if (events.empty()) {
      CheckEnd(w);
      runs = 1;
    }
    for (const Event& e : events) {
      // On the heap: a world holds four item tables and the search goes dozens of events deep.
      auto next = std::make_unique<World>(w);
      path.push_back(Describe(w, e));
      Run(*next, e, scripts);
      runs += Explore(*next);
      path.pop_back();
    }
    on_path.erase(key);
    runs_from.emplace(key, runs);
    return runs;
  }
};

// Side 1 is a literal peer when `literal_second` is set.
World Start(const std::vector<std::string>& a_bag, const std::vector<std::string>& b_bag, bool literal_second = false) {
  World w;
  const std::vector<std::string>* bags[2] = {&a_bag, &b_bag};
  const char* ids[2] = {"甲", "乙"};
  for (int who = 0; who < 2; ++who) {
    Side& me = w.side[who];
    int slot = kFirstBagSlot;
    for (const std::string& name : *bags[who]) me.items[static_cast<size_t>(slot++)] = Item(name);
    me.saved = me.items;
    const std::string hello = std::string("OK") + ids[1 - who] + "*";
    if (who == 1 && literal_second) {
      me.literal = true;
      me.lit.OwnId = ids[who];
      LiteralOutput out;
      LiteralReceive(me.lit, me.items, hello, w.now, out);
      continue;
    }
    me.s.OwnId = ids[who];
    TradeActions out;
    ReceiveTradeMessage(me.s, me.items, hello, w.now, out);
  }
  return w;
}

struct Case {
  const char* name;
  Script a, b;
  Allowed allowed = {false, true, false};
  bool exchanges = true;  // some run of the case reaches an exchange
};

struct Totals {
  double runs = 0;
  size_t states = 0, ends = 0, unsure = 0, exchanged = 0, broken = 0, silent = 0;
};

void ExploreCase(const Case& c, bool literal, Totals& total) {
  SCOPED_TRACE(c.name);
  Explorer x;
  x.scripts = {c.a, c.b};
  x.allowed = c.allowed;
  const World w = Start({"长剑", "布衣", "金创药"}, {"铜币", "木盾", "头盔"}, literal);
  x.start = SavedItems(w);
  const double runs = x.Explore(w);
  if (!x.failures.empty()) ADD_FAILURE() << x.failures.front();
  if (c.exchanges) {
    EXPECT_GT(x.exchanged_ends, 0u) << "the case never reaches an exchange";
  } else {
    EXPECT_EQ(x.exchanged_ends, 0u);
  }
  std::printf("[ interleavings ] %-44s %14.0f runs, %7zu states, %6zu end states, %5zu unsure, %zu loops cut", c.name,
              runs, x.runs_from.size(), x.end_states, x.unsure_ends, x.loops_cut);
  if (literal) std::printf(", %zu ends lose or copy an item (%zu silently)", x.broken_ends, x.silent_broken_ends);
  std::printf("\n");
  for (const auto& [reason, n] : x.broken_by_reason) std::printf("[ interleavings ]   %6zu: %s\n", n, reason.c_str());
  total.runs += runs;
  total.states += x.runs_from.size();
  total.ends += x.end_states;
  total.unsure += x.unsure_ends;
  total.exchanged += x.exchanged_ends;
  total.broken += x.broken_ends;
  total.silent += x.silent_broken_ends;
}

void PrintTotals(const char* what, const Totals& t) {
  std::printf(
      "[ interleavings ] %s: %.0f runs over %zu distinct states, %zu end states (%zu with an exchange, %zu "
      "unsure, %zu losing or copying an item, %zu of those silently)\n",
      what, t.runs, t.states, t.ends, t.exchanged, t.unsure, t.broken, t.silent);
}

const Step up21{Act::PutUp, 21}, up22{Act::PutUp, 22}, back1{Act::TakeBack, 1};
const Step tick{Act::Tick}, untick{Act::Untick}, chat{Act::Chat}, close{Act::Close};
constexpr Allowed kRepeats{true, false, false}, kDrop{false, true, false}, kKill{false, false, true};

TEST(TradeInterleavings, NoRunBetweenTwoCopiesLosesOrCopiesAnItem) {
  // Every run of the small cases is explored in the ordinary test run; the larger cases (two
  // offers, second exchanges, closes on both sides) take minutes and run when
  // REALM_TRADE_EXPLORE_ALL is set.
  std::vector<Case> cases = {
      {"one offer, both agree", {up21, tick}, {tick}},
      {"both agree, with repeats", {up21, tick}, {tick}, kRepeats},
      {"a withdrawal crosses the agreement", {up21, tick}, {tick, back1}},
      {"agree then close at once", {up21, tick, close}, {tick}},
      {"one side killed around the exchange", {up21, tick}, {up21, tick}, kKill},
  };
  if (std::getenv("REALM_TRADE_EXPLORE_ALL") != nullptr) {
    cases.insert(cases.end(), {
                                  {"chat that looks like commands", {chat, up21, tick}, {tick}, {false, false, false}},
                                  {"both offer and agree", {up21, tick}, {up21, tick}},
                                  {"a withdrawal after agreeing, with repeats", {up21, tick}, {tick, back1}, kRepeats},
                                  {"another offer crosses the agreement", {up21, tick}, {tick, up22}},
                                  {"an untick crosses the agreement", {up21, tick}, {up21, tick, untick}},
                                  {"both close right after agreeing", {up21, tick, close}, {tick, close}},
                                  {"untick and tick again", {up21, tick, untick, tick}, {up22, tick}},
                                  {"a second exchange after the first", {up21, tick, up22, tick}, {tick, tick}},
                                  {"a kill while a withdrawal crosses", {up21, tick}, {tick, back1}, kKill},
                              });
  }
  Totals total;
  for (const Case& c : cases) ExploreCase(c, false, total);
  PrintTotals("between two copies", total);
}

// The peer's rules leave races of their own (the reasons the explorer gives): it exchanges the
// moment it sees both marks, on views that our side does not share yet, and its
// acknowledgements overtake the withdrawals waiting in its queue. The test holds that no other
// loss remains, in particular none from its chat.
TEST(TradeInterleavings, AgainstALiteralPeerOnlyTheWiresOwnRacesRemain) {
  constexpr Allowed kNothing{false, false, false};
  std::vector<Case> cases = {
      {"its chat holds a mark, with repeats", {up21, tick}, {chat, chat}, kRepeats, false},
      {"one offer each, both agree", {up21, tick}, {up21, tick}, kNothing},
  };
  if (std::getenv("REALM_TRADE_EXPLORE_ALL") != nullptr) {
    cases.insert(cases.end(),
                 {
                     {"its chat holds a mark, then both agree", {up21, tick}, {chat, up21, tick}, kNothing},
                     {"both agree, with its repeats", {up21, tick}, {up21, tick}, kRepeats},
                     {"we withdraw while it agrees", {up21, tick, back1}, {up21, tick}, kNothing},
                     {"it withdraws while we agree", {up21, tick}, {up21, tick, back1}, kNothing},
                     {"a drop around the exchange", {up21, tick}, {up21, tick}, kDrop},
                 });
  }
  Totals total;
  for (const Case& c : cases) ExploreCase(c, true, total);
  PrintTotals("against a literal peer", total);
}

}  // namespace
}  // namespace realm
