// Two trade sessions joined by a scripted, ordered channel (what TCP gives), explored over
// every interleaving of a bounded set of events: each side's scripted player actions (offers,
// withdrawals, ticks, unticks, chat, close), the send pumps, deliveries in either direction,
// one delay long enough for the senders to repeat what is unacknowledged (the only way a
// repeat arises on an ordered connection), and one sudden drop of the connection. States
// reached along several interleavings are explored once. At every end state the two saves
// together must hold exactly the items of the start; only a drop may leave a side unsure, and
// then that side must have said so and journalled it.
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
  TradeSession s;
  ItemTable items{};
  ItemTable saved{};  // what the save file holds
  size_t next = 0;    // next step of the script
  bool unsure = false;
};

struct World {
  Side side[2];
  std::deque<std::string> wire[2];  // in flight from side i to the other, in order
  uint32_t now = 100000;
  bool delayed = false;
  bool dropped = false;
};

enum class EventKind { Player, Pump, Deliver, Delay, Drop };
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
      case TradeEffect::SaveItems:
        me.saved = me.items;
        break;
      case TradeEffect::Journal:
        if (a.text.starts_with("未确认")) me.unsure = true;
        break;
      default:
        break;
    }
  }
}

bool PlayerCanAct(const World& w, int who, const std::vector<Script>& scripts) {
  const Side& me = w.side[who];
  return me.next < scripts[static_cast<size_t>(who)].size() && !me.s.closed;
}

// One step of the player, refused the way the window refuses it.
void Play(World& w, int who, const Step& step) {
  Side& me = w.side[who];
  TradeActions out;
  const bool busy = QueuedCount(me.s) >= kBusyQueueLength;
  switch (step.act) {
    case Act::PutUp:
      PutUpItem(me.s, me.items, step.arg, out);
      break;
    case Act::TakeBack:
      TakeBackItem(me.s, me.items, step.arg, out);
      break;
    case Act::Tick:
    case Act::Untick: {
      const bool want = step.act == Act::Tick;
      if (!busy && me.s.CMY != want) SetAgreeMark(me.s, me.items, want, out);
      break;
    }
    case Act::Chat:
      if (!busy) Say(me.s, "a*JY11", out);
      break;
    case Act::Close:
      RequestClose(me.s, w.now, out);
      break;
  }
  Apply(w, who, out);
}

std::vector<Event> Enabled(const World& w, const std::vector<Script>& scripts, bool allow_delay, bool allow_drop) {
  std::vector<Event> events;
  for (int who = 0; who < 2; ++who) {
    const Side& me = w.side[who];
    if (PlayerCanAct(w, who, scripts)) events.push_back({EventKind::Player, who});
    if (!me.s.closed && (!me.s.SendList.empty() || me.s.closing)) events.push_back({EventKind::Pump, who});
    if (!w.wire[who].empty()) events.push_back({EventKind::Deliver, who});
  }
  const bool waiting = std::any_of(std::begin(w.side), std::end(w.side), [](const Side& s) {
    return !s.s.closed && std::any_of(s.s.SentAt.begin(), s.s.SentAt.end(), [](uint32_t t) { return t != 0; });
  });
  if (allow_delay && !w.delayed && waiting) events.push_back({EventKind::Delay, 0});
  const bool both_open = !w.side[0].s.closed && !w.side[1].s.closed;
  if (allow_drop && !w.dropped && both_open) events.push_back({EventKind::Drop, 0});
  return events;
}

void Run(World& w, const Event& e, const std::vector<Script>& scripts) {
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
      const int to = 1 - e.who;
      Side& peer = w.side[to];
      TradeActions out;
      ReceiveTradeMessage(peer.s, peer.items, text, w.now, out);
      Apply(w, to, out);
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
        TradeActions out;
        ConnectionLost(w.side[who].s, out);
        Apply(w, who, out);
      }
      break;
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
  std::string key = std::to_string(w.now) + (w.delayed ? "D" : "-") + (w.dropped ? "X" : "-");
  for (int who = 0; who < 2; ++who) {
    const Side& me = w.side[who];
    const TradeSession& s = me.s;
    char flags[16];
    std::snprintf(flags, sizeof flags, "%d%d%d%d%d%d%d%d%zu", s.active, s.closed, s.CMY, s.CDF, s.agree_acked,
                  s.closing, me.unsure, s.exchanges, me.next);
    key += flags;
    for (const QueuedMessage& m : s.SendList)
      key += m.text + (m.ack ? "a" : "s") + std::to_string(m.digit) + ":" + std::to_string(m.serial) + ";";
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
  }
  return "?";
}

struct Explorer {
  std::vector<Script> scripts;
  bool allow_delay = true;
  bool allow_drop = true;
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
  std::vector<std::string> failures;
  std::vector<std::string> path;  // the events that led to the state being explored

  void CheckEnd(const World& w) {
    ++end_states;
    const bool unsure = w.side[0].unsure || w.side[1].unsure;
    if (unsure) ++unsure_ends;
    if (w.side[0].s.exchanges > 0) ++exchanged_ends;
    std::string why;
    if (SavedItems(w) != start && !unsure) why = "items lost or copied without a word";
    if (unsure && !w.dropped) why = "unsure without a dropped connection";
    if (!w.dropped && w.side[0].s.exchanges != w.side[1].s.exchanges) why = "one side exchanged alone";
    if (SavedItems(w) != start && unsure) {
      // The unsure side kept its items; the journal line is how the player recovers. It can
      // only be the side that never exchanged while the other did.
      const int lone = w.side[0].s.exchanges > w.side[1].s.exchanges ? 1 : 0;
      if (!w.side[lone].unsure) why = "the side that says it is sure lost or copied items";
    }
    if (!why.empty() && failures.size() < 5) {
      std::string trace;
      for (const std::string& step : path) trace += "\n  " + step;
      failures.push_back(why + " after:" + trace);
    }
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
    const std::vector<Event> events = Enabled(w, scripts, allow_delay, allow_drop);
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

World Start(const std::vector<std::string>& a_bag, const std::vector<std::string>& b_bag) {
  World w;
  const std::vector<std::string>* bags[2] = {&a_bag, &b_bag};
  const char* ids[2] = {"甲", "乙"};
  for (int who = 0; who < 2; ++who) {
    Side& me = w.side[who];
    me.s.OwnId = ids[who];
    int slot = kFirstBagSlot;
    for (const std::string& name : *bags[who]) me.items[static_cast<size_t>(slot++)] = Item(name);
    me.saved = me.items;
    TradeActions out;
    ReceiveTradeMessage(me.s, me.items, std::string("OK") + ids[1 - who] + "*", w.now, out);
  }
  return w;
}

struct Case {
  const char* name;
  Script a, b;
  bool delay = false;  // also explore a delay that makes the senders repeat
  bool drop = true;    // also explore a drop of the connection at every point
};

TEST(TradeInterleavings, NoRunBetweenTwoCopiesLosesOrCopiesAnItem) {
  const Step up21{Act::PutUp, 21}, up22{Act::PutUp, 22}, back1{Act::TakeBack, 1};
  const Step tick{Act::Tick}, untick{Act::Untick}, chat{Act::Chat}, close{Act::Close};
  // Every run of the small cases is explored in the ordinary test run; the larger cases (two
  // offers, second exchanges, closes on both sides) take minutes and run when
  // REALM_TRADE_EXPLORE_ALL is set.
  std::vector<Case> cases = {
      {"one offer, both agree", {up21, tick}, {tick}},
      {"both agree, with repeats", {up21, tick}, {tick}, true, false},
      {"a withdrawal crosses the agreement", {up21, tick}, {tick, back1}},
      {"agree then close at once", {up21, tick, close}, {tick}},
  };
  if (std::getenv("REALM_TRADE_EXPLORE_ALL") != nullptr) {
    cases.insert(cases.end(), {
        {"chat that looks like commands", {chat, up21, tick}, {tick}, false, false},
        {"both offer and agree", {up21, tick}, {up21, tick}},
        {"a withdrawal after agreeing, with repeats", {up21, tick}, {tick, back1}, true, false},
        {"another offer crosses the agreement", {up21, tick}, {tick, up22}},
        {"an untick crosses the agreement", {up21, tick}, {up21, tick, untick}},
        {"both close right after agreeing", {up21, tick, close}, {tick, close}},
        {"untick and tick again", {up21, tick, untick, tick}, {up22, tick}},
        {"a second exchange after the first", {up21, tick, up22, tick}, {tick, tick}},
    });
  }
  double total_runs = 0;
  size_t total_states = 0, total_ends = 0, total_unsure = 0, total_exchanged = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Explorer x;
    x.scripts = {c.a, c.b};
    x.allow_delay = c.delay;
    x.allow_drop = c.drop;
    const World w = Start({"长剑", "布衣", "金创药"}, {"铜币", "木盾", "头盔"});
    x.start = SavedItems(w);
    const double runs = x.Explore(w);
    EXPECT_TRUE(x.failures.empty()) << x.failures.front();
    EXPECT_GT(x.exchanged_ends, 0u) << "the case never reaches an exchange";
    std::printf("[ interleavings ] %-40s %14.0f runs, %8zu states, %7zu end states, %6zu unsure after a drop, %zu loops cut\n",
                c.name, runs, x.runs_from.size(), x.end_states, x.unsure_ends, x.loops_cut);
    total_runs += runs;
    total_states += x.runs_from.size();
    total_ends += x.end_states;
    total_unsure += x.unsure_ends;
    total_exchanged += x.exchanged_ends;
  }
  std::printf("[ interleavings ] total %.0f runs over %zu distinct states, %zu end states (%zu with an exchange, "
              "%zu unsure after a drop)\n",
              total_runs, total_states, total_ends, total_exchanged, total_unsure);
}

}  // namespace
}  // namespace realm
