/*
 * Drives an in-memory pair of network ends through connecting, sending, closing and breaking, with
 * no real sockets. Calls such as Connect and Send act on one end at once, while the other end
 * learns of them only when it polls. The tests therefore fix the order of polls and compare the
 * events as short text traces. Joined gives the tests that need a live link a connected pair, with
 * both connection events already consumed.
 */
#include "platform/tcp_loopback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::NetEvent;
using platform::NetEventKind;
using platform::NetState;

// A readable form of events, so expectations read like a trace.
std::string Trace(const std::vector<NetEvent>& events) {
  // Events are separated by one space, and an empty list gives "", which the tests use to say that
  // nothing happened.
  std::string s;
  for (const NetEvent& e : events) {
    if (!s.empty()) s += " ";
    switch (e.kind) {
      case NetEventKind::Connected: s += "connected"; break;
      case NetEventKind::Accepted: s += "accepted"; break;
      case NetEventKind::Data: s += "data(" + e.data + ")"; break;
      case NetEventKind::Closed: s += "closed"; break;
      case NetEventKind::Error: s += "error(" + e.data + ")"; break;
    }
  }
  return s;
}

// Starts from a fresh vector, so the trace holds just what this one poll delivered.
std::string PollTrace(platform::Net& n) {
  std::vector<NetEvent> events;
  n.Poll(events);
  return Trace(events);
}

// Host a listens on 8305, b joins and both have seen the connection.
platform::LoopbackPair Joined() {
  // The joiner polls first because its poll completes the connection; the host's next poll then
  // reports it. EXPECT is used since ASSERT needs a function returning void. The pair is moved or
  // built in place for the caller, who then owns both ends.
  auto p = platform::MakeLoopbackPair();
  EXPECT_TRUE(p.a->Listen(8305));
  EXPECT_TRUE(p.b->Connect("192.0.2.1", 8305));
  EXPECT_EQ(PollTrace(*p.b), "connected");
  EXPECT_EQ(PollTrace(*p.a), "accepted");
  return p;
}

TEST(LoopbackNet, HostAndJoinerConnectThroughPolls) {
  auto p = platform::MakeLoopbackPair();
  EXPECT_EQ(p.a->State(), NetState::Closed);
  ASSERT_TRUE(p.a->Listen(8305));
  EXPECT_EQ(p.a->LocalPort(), 8305);
  ASSERT_TRUE(p.b->Connect("10.0.0.9", 8305));
  EXPECT_EQ(p.b->State(), NetState::Connecting);
  EXPECT_FALSE(p.b->Connect("10.0.0.9", 8305));  // still pending: refused at once
  EXPECT_FALSE(p.a->Connect("10.0.0.9", 8305));  // listening
  // Nothing can be sent while the attempt is pending; the joiner must poll first.
  EXPECT_FALSE(p.b->Send("x"));
  EXPECT_EQ(PollTrace(*p.b), "connected");
  EXPECT_EQ(p.a->State(), NetState::Listening);  // learns of it at its own poll
  EXPECT_EQ(PollTrace(*p.a), "accepted");
  EXPECT_EQ(p.a->State(), NetState::Connected);
  EXPECT_EQ(p.a->RemoteAddress(), "127.0.0.1");
  EXPECT_FALSE(p.a->Listen(8305));
  EXPECT_FALSE(p.b->Connect("10.0.0.9", 8305));  // connected
  EXPECT_EQ(PollTrace(*p.a), "");
}

TEST(LoopbackNet, JoinerStartedBeforeHostRetriesUntilItListens) {
  auto p = platform::MakeLoopbackPair();
  for (int attempt = 0; attempt < 3; ++attempt) {
    // A refused attempt leaves the Error state, from which Connect works again without a Close in
    // between.
    ASSERT_TRUE(p.b->Connect("192.0.2.1", 8305));
    EXPECT_EQ(PollTrace(*p.b), "error(connection refused)");
    EXPECT_EQ(p.b->State(), NetState::Error);
  }
  ASSERT_TRUE(p.a->Listen(8306));  // wrong port: still refused
  ASSERT_TRUE(p.b->Connect("192.0.2.1", 8305));
  EXPECT_EQ(PollTrace(*p.b), "error(connection refused)");
  // A listening end cannot simply switch ports; it closes before it listens on 8305.
  p.a->Close();
  ASSERT_TRUE(p.a->Listen(8305));
  ASSERT_TRUE(p.b->Connect("192.0.2.1", 8305));
  EXPECT_EQ(PollTrace(*p.b), "connected");
  EXPECT_EQ(PollTrace(*p.a), "accepted");
}

TEST(LoopbackNet, DeliveryKeepsOrderAndGroupsAsAsked) {
  struct Case {
    platform::LoopbackDelivery delivery;
    const char* trace;
  } cases[] = {
      {platform::LoopbackDelivery::PerSend, "data(OK0001*) data(SY1hi*) data(YZ1*) closed"},
      {platform::LoopbackDelivery::Coalesced, "data(OK0001*SY1hi*YZ1*) closed"},
  };
  for (const auto& c : cases) {
    // A fresh pair for each mode, since the case ends with both sides closed.
    auto p = Joined();
    p.a->SetDelivery(c.delivery);
    EXPECT_TRUE(p.b->Send("OK0001*"));
    EXPECT_TRUE(p.b->Send("SY1hi*"));
    EXPECT_TRUE(p.b->Send("YZ1*"));
    p.b->Close();
    EXPECT_FALSE(p.b->Send("late"));
    // The peer has already closed, but the host stays Connected until it polls. That poll hands
    // over the queued data first and the close last, so the three messages are not lost.
    EXPECT_EQ(p.a->State(), NetState::Connected);
    EXPECT_EQ(PollTrace(*p.a), c.trace);
    EXPECT_EQ(p.a->State(), NetState::Closed);
    EXPECT_EQ(PollTrace(*p.b), "");  // closing yourself gives no event
  }
}

TEST(LoopbackNet, BytesSentAfterThePeerClosedAreLost) {
  auto p = Joined();
  p.a->Close();
  // Send succeeds because this end has not polled since the close; success does not mean delivery.
  EXPECT_TRUE(p.b->Send("OVER*"));  // not known to be closed yet
  EXPECT_EQ(PollTrace(*p.b), "closed");
  EXPECT_FALSE(p.b->Send("x"));
  // Listening again starts clean: the "OVER*" sent to the old link must not turn up in the new
  // session.
  EXPECT_TRUE(p.a->Listen(8305));
  EXPECT_EQ(PollTrace(*p.a), "");
}

TEST(LoopbackNet, BrokenLinkAndFailingSendsReportErrors) {
  auto p = Joined();
  p.a->Break();
  EXPECT_EQ(PollTrace(*p.a), "error(connection reset)");
  EXPECT_EQ(PollTrace(*p.b), "error(connection reset)");
  EXPECT_EQ(p.b->State(), NetState::Error);

  auto q = Joined();
  // A forced send failure moves the sender to Error at once, without a poll, and the other end
  // hears nothing.
  q.b->SetSendFailure(true);
  EXPECT_FALSE(q.b->Send("JY11*"));
  EXPECT_EQ(q.b->State(), NetState::Error);
  EXPECT_EQ(PollTrace(*q.a), "");
}

TEST(LoopbackNet, ClosingTheHostBeforeItSawTheJoinerStillTellsTheJoiner) {
  auto p = platform::MakeLoopbackPair();
  // Port 0 asks for any port, so the joiner has to read the real one from LocalPort.
  ASSERT_TRUE(p.a->Listen(0));
  EXPECT_NE(p.a->LocalPort(), 0);
  ASSERT_TRUE(p.b->Connect("h", p.a->LocalPort()));
  EXPECT_EQ(PollTrace(*p.b), "connected");
  // The host closes before its own poll, so its pending "accepted" is dropped, while the joiner,
  // already connected, is still told.
  p.a->Close();
  EXPECT_EQ(PollTrace(*p.a), "");
  EXPECT_EQ(PollTrace(*p.b), "closed");
}

TEST(LoopbackNet, DestroyingOneEndClosesTheLink) {
  auto p = Joined();
  // Destruction must act like Close for the survivor, which still polls afterwards and may not
  // reach into the destroyed end.
  p.a.reset();
  EXPECT_EQ(PollTrace(*p.b), "closed");
  EXPECT_EQ(p.b->State(), NetState::Closed);
}

}  // namespace
