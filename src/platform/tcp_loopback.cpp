/*
 * Plays both ends of a connection in memory, with two state records in one shared link and no
 * socket. An end acts on the other by queuing arrivals on the other's record; that end's state and
 * event list change when it polls. Listen and Connect record an intent, and the connecting end's
 * Poll then decides between joining and refusal. The joined flag gates whether sends, closes and
 * breaks reach the peer.
 */
#include "platform/tcp_loopback.h"

#include <deque>
#include <optional>
#include <utility>

namespace platform {

struct LoopbackLink {
  // Something that reaches an end at its next Poll, with the state it leaves the end in.
  struct Arrival {
    NetEventKind kind;
    std::string data;
    // Empty for Data, which leaves the state alone. Otherwise applied when the arrival is taken
    // out, so State() keeps its old value until that Poll.
    std::optional<NetState> state_after;
  };
  struct End {
    NetState state = NetState::Closed;
    uint16_t port = 0;  // listening port, or the port our Connect aims at
    std::deque<Arrival> arrivals;
    LoopbackDelivery delivery = LoopbackDelivery::PerSend;
    bool send_failure = false;
  };
  End ends[2];
  bool joined = false;  // the two ends are connected to each other
};

namespace {

constexpr uint16_t kFirstFreePort = 49152;

bool CanStart(NetState s) { return s == NetState::Closed || s == NetState::Error; }

}  // namespace

LoopbackNet::LoopbackNet(std::shared_ptr<LoopbackLink> link, int side) : link_(std::move(link)), side_(side) {}

LoopbackNet::~LoopbackNet() { Close(); }

bool LoopbackNet::Listen(uint16_t port, std::string* error) {
  LoopbackLink::End& me = link_->ends[side_];
  if (!CanStart(me.state)) {
    if (error != nullptr) *error = "busy";
    return false;
  }
  me.state = NetState::Listening;
  me.port = port != 0 ? port : kFirstFreePort;
  return true;
}

bool LoopbackNet::Connect(std::string_view host, uint16_t port) {
  LoopbackLink::End& me = link_->ends[side_];
  if (!CanStart(me.state) || host.empty()) return false;
  me.state = NetState::Connecting;
  me.port = port;
  return true;
}

bool LoopbackNet::Send(std::string_view bytes) {
  LoopbackLink::End& me = link_->ends[side_];
  if (me.state != NetState::Connected) return false;
  if (me.send_failure) {
    me.state = NetState::Error;
    link_->joined = false;
    return false;
  }
  // Bytes sent after the peer closed are lost, as on a real connection.
  if (link_->joined) {
    // The peer may not have polled its Accepted yet; these bytes queue behind it, so it still sees
    // Accepted before Data.
    link_->ends[1 - side_].arrivals.push_back({NetEventKind::Data, std::string(bytes), {}});
  }
  return true;
}

void LoopbackNet::Close() {
  LoopbackLink::End& me = link_->ends[side_];
  if (link_->joined) {
    // Queued behind bytes already sent, so the peer reads those before it sees Closed.
    link_->ends[1 - side_].arrivals.push_back({NetEventKind::Closed, {}, NetState::Closed});
    link_->joined = false;
  }
  me.arrivals.clear();
  me.state = NetState::Closed;
}

void LoopbackNet::Poll(std::vector<NetEvent>& out) {
  LoopbackLink::End& me = link_->ends[side_];
  LoopbackLink::End& peer = link_->ends[1 - side_];
  const size_t first_new = out.size();
  if (me.state == NetState::Connecting) {
    // The listener must already be listening when this runs: there is one try, and a miss ends in
    // Error rather than staying Connecting.
    if (peer.state == NetState::Listening && peer.port == me.port && !link_->joined) {
      link_->joined = true;
      peer.arrivals.push_back({NetEventKind::Accepted, {}, NetState::Connected});
      me.state = NetState::Connected;
      out.push_back({NetEventKind::Connected, {}});
    } else {
      me.state = NetState::Error;
      out.push_back({NetEventKind::Error, "connection refused"});
    }
  }
  while (!me.arrivals.empty()) {
    LoopbackLink::Arrival a = std::move(me.arrivals.front());
    me.arrivals.pop_front();
    if (a.state_after) me.state = *a.state_after;
    // Merging stops at any other event, and first_new keeps it from touching events the caller
    // already had in the list. With Coalesced, sends of "ab" and "c" followed by a close give Data
    // "abc", then Closed.
    const bool merge = a.kind == NetEventKind::Data && me.delivery == LoopbackDelivery::Coalesced &&
                       out.size() > first_new && out.back().kind == NetEventKind::Data;
    if (merge) {
      out.back().data += a.data;
    } else {
      out.push_back({a.kind, std::move(a.data)});
    }
  }
}

NetState LoopbackNet::State() const { return link_->ends[side_].state; }

uint16_t LoopbackNet::LocalPort() const {
  const LoopbackLink::End& me = link_->ends[side_];
  switch (me.state) {
    case NetState::Listening: return me.port;
    // Differs per end: side 0 reports 49153 and side 1 reports 49154, whatever port was listened
    // on.
    case NetState::Connected: return static_cast<uint16_t>(kFirstFreePort + 1 + side_);
    default: return 0;
  }
}

std::string LoopbackNet::LocalAddress() const { return "127.0.0.1"; }

std::string LoopbackNet::RemoteAddress() const { return State() == NetState::Connected ? "127.0.0.1" : std::string(); }

void LoopbackNet::SetDelivery(LoopbackDelivery delivery) { link_->ends[side_].delivery = delivery; }

void LoopbackNet::SetSendFailure(bool fail) { link_->ends[side_].send_failure = fail; }

void LoopbackNet::Break() {
  if (!link_->joined) return;
  link_->joined = false;
  for (LoopbackLink::End& e : link_->ends) {
    // Goes behind arrivals still waiting, so each end receives those first and stays in its
    // present state until it polls.
    e.arrivals.push_back({NetEventKind::Error, "connection reset", NetState::Error});
  }
}

LoopbackPair MakeLoopbackPair() {
  // Both ends share ownership, so the one left after the other is destroyed can still drain its
  // queue.
  auto link = std::make_shared<LoopbackLink>();
  return {std::make_shared<LoopbackNet>(link, 0), std::make_shared<LoopbackNet>(link, 1)};
}

}  // namespace platform
