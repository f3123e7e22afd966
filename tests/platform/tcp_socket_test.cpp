// The socket service over 127.0.0.1 with ports the system picks. Each wait polls a bounded
// number of times with a tiny pause, so a fault fails the test instead of hanging it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/tcp.h"

namespace {

using platform::NetEvent;
using platform::NetEventKind;
using platform::NetState;

struct End {
  std::unique_ptr<platform::Net> net = platform::MakeSocketNet();
  std::vector<NetEvent> events;
  std::string received;  // all Data bytes, joined

  bool Saw(NetEventKind kind) const {
    for (const NetEvent& e : events) {
      if (e.kind == kind) return true;
    }
    return false;
  }
};

// Polls every end until `done` holds; false when it never does within the bound.
bool PumpUntil(std::vector<End*> ends, const std::function<bool()>& done) {
  for (int i = 0; i < 20000; ++i) {
    for (End* e : ends) {
      const size_t before = e->events.size();
      e->net->Poll(e->events);
      for (size_t k = before; k < e->events.size(); ++k) {
        if (e->events[k].kind == NetEventKind::Data) e->received += e->events[k].data;
      }
    }
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

// host listens on a free port and joiner connects to it.
void Join(End& host, End& joiner, const std::string& address = "127.0.0.1") {
  std::string error;
  ASSERT_TRUE(host.net->Listen(0, &error)) << error;
  const uint16_t port = host.net->LocalPort();
  ASSERT_NE(port, 0);
  EXPECT_EQ(host.net->State(), NetState::Listening);
  ASSERT_TRUE(joiner.net->Connect(address, port));
  EXPECT_FALSE(joiner.net->Connect(address, port));  // pending
  ASSERT_TRUE(PumpUntil({&host, &joiner},
                        [&] { return host.Saw(NetEventKind::Accepted) && joiner.Saw(NetEventKind::Connected); }));
  EXPECT_EQ(host.net->State(), NetState::Connected);
  EXPECT_EQ(joiner.net->State(), NetState::Connected);
}

TEST(SocketNet, ConnectsAndCarriesBytesBothWays) {
  End host, joiner;
  Join(host, joiner);
  EXPECT_EQ(host.net->RemoteAddress(), "127.0.0.1");
  EXPECT_EQ(joiner.net->LocalAddress(), "127.0.0.1");
  EXPECT_NE(joiner.net->LocalPort(), 0);

  const std::string gbk_chat = "SY1\xC4\xE3\xBA\xC3*";  // a GBK chat line
  ASSERT_TRUE(joiner.net->Send("OK0001*"));
  ASSERT_TRUE(joiner.net->Send(gbk_chat));
  ASSERT_TRUE(host.net->Send("OK0002*"));
  const std::string want_host = "OK0001*" + gbk_chat;
  ASSERT_TRUE(PumpUntil({&host, &joiner},
                        [&] { return host.received.size() >= want_host.size() && joiner.received.size() >= 7; }));
  EXPECT_EQ(host.received, want_host);
  EXPECT_EQ(joiner.received, "OK0002*");
}

TEST(SocketNet, LargeSendsArriveWholeAndInOrder) {
  End host, joiner;
  Join(host, joiner);
  std::string big;
  for (int i = 0; big.size() < (4u << 20); ++i) big += std::to_string(i) + ",";
  ASSERT_TRUE(host.net->Send(big));  // more than the socket takes at once
  ASSERT_TRUE(host.net->Send("END*"));
  ASSERT_TRUE(PumpUntil({&host, &joiner}, [&] { return joiner.received.size() >= big.size() + 4; }));
  EXPECT_TRUE(joiner.received == big + "END*");
}

TEST(SocketNet, GoodbyeSentJustBeforeCloseArrivesThenClosed) {
  End host, joiner;
  Join(host, joiner);
  ASSERT_TRUE(joiner.net->Send("OVER*"));
  joiner.net->Close();
  EXPECT_EQ(joiner.net->State(), NetState::Closed);
  EXPECT_FALSE(joiner.net->Send("x"));
  ASSERT_TRUE(PumpUntil({&host, &joiner}, [&] { return host.Saw(NetEventKind::Closed); }));
  EXPECT_EQ(host.received, "OVER*");
  EXPECT_EQ(host.events.back().kind, NetEventKind::Closed);
  EXPECT_EQ(host.net->State(), NetState::Closed);
  EXPECT_FALSE(joiner.Saw(NetEventKind::Closed));  // closing yourself gives no event
}

TEST(SocketNet, SendingIntoAClosedConnectionFailsAtOnce) {
  End host, joiner;
  Join(host, joiner);
  host.net->Close();
  // The joiner has not polled, so it still believes it is connected; the system refuses the
  // second write at the latest, after the peer answered the first with a reset.
  bool failed = false;
  for (int i = 0; i < 20000 && !failed; ++i) {
    failed = !joiner.net->Send("SY1hello*");
    if (!failed) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(failed);
  EXPECT_EQ(joiner.net->State(), NetState::Error);
  joiner.events.clear();
  joiner.net->Poll(joiner.events);
  EXPECT_TRUE(joiner.events.empty());
}

TEST(SocketNet, OnePeerOnlyAndOneHostPerPort) {
  End host, joiner, third, rival;
  Join(host, joiner);
  // Listening stopped at the first peer: a later attempt is refused.
  ASSERT_TRUE(third.net->Connect("127.0.0.1", host.net->LocalPort()));
  ASSERT_TRUE(PumpUntil({&host, &third}, [&] { return third.Saw(NetEventKind::Error); }));
  EXPECT_EQ(third.net->State(), NetState::Error);
  EXPECT_FALSE(host.Saw(NetEventKind::Data));

  End listener;
  std::string error;
  ASSERT_TRUE(listener.net->Listen(0, &error)) << error;
  EXPECT_FALSE(listener.net->Listen(0, &error));  // already listening
  EXPECT_FALSE(rival.net->Listen(listener.net->LocalPort(), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(rival.net->State(), NetState::Closed);
  EXPECT_FALSE(host.net->Listen(0));  // connected
}

TEST(SocketNet, RefusedAttemptsCanBeRetriedUntilTheHostListens) {
  End probe, host, joiner;
  // A port that was free a moment ago; nobody listens there now.
  ASSERT_TRUE(probe.net->Listen(0));
  const uint16_t port = probe.net->LocalPort();
  probe.net->Close();
  EXPECT_EQ(probe.net->LocalPort(), 0);

  for (int attempt = 0; attempt < 2; ++attempt) {
    joiner.events.clear();
    ASSERT_TRUE(joiner.net->Connect("127.0.0.1", port));
    ASSERT_TRUE(PumpUntil({&joiner}, [&] { return joiner.Saw(NetEventKind::Error); }));
    EXPECT_EQ(joiner.net->State(), NetState::Error);
  }
  std::string error;
  ASSERT_TRUE(host.net->Listen(port, &error)) << error;
  joiner.events.clear();
  ASSERT_TRUE(joiner.net->Connect("127.0.0.1", port));
  ASSERT_TRUE(PumpUntil({&host, &joiner},
                        [&] { return host.Saw(NetEventKind::Accepted) && joiner.Saw(NetEventKind::Connected); }));
}

TEST(SocketNet, HostNamesAreResolved) {
  End host, joiner;
  Join(host, joiner, "localhost");
}

TEST(SocketNet, BadAddressesFailWithoutCrashing) {
  End joiner;
  EXPECT_FALSE(joiner.net->Connect("", 8305));
  EXPECT_EQ(joiner.net->State(), NetState::Closed);
  ASSERT_TRUE(joiner.net->Connect("127.0.0.1", 0));  // nothing can listen on port 0
  ASSERT_TRUE(PumpUntil({&joiner}, [&] { return joiner.Saw(NetEventKind::Error); }));
  EXPECT_EQ(joiner.net->State(), NetState::Error);
  EXPECT_FALSE(joiner.net->LocalAddress().empty());
  EXPECT_EQ(joiner.net->RemoteAddress(), "");
}

TEST(SocketNet, DestroyingAnEndWithWorkPendingIsSafe) {
  End host, joiner;
  Join(host, joiner);
  ASSERT_TRUE(host.net->Send(std::string(8 << 20, 'z')));
  joiner.net.reset();
  host.net.reset();
  End again;
  ASSERT_TRUE(again.net->Connect("127.0.0.1", 9));
  again.net.reset();  // an attempt still in flight
}

}  // namespace
