#pragma once
// Two ends of a trade link inside one process, for tests: what one end sends, the other
// receives at its next Poll. Deterministic; no sockets, threads or waiting.
#include <cstdint>
#include <memory>

#include "platform/tcp.h"

namespace platform {

struct LoopbackLink;

// How arrivals are grouped into Data events at the receiving end.
enum class LoopbackDelivery {
  PerSend,    // every Send of the peer is one Data event
  Coalesced,  // everything that arrived since the last Poll is one Data event
};

class LoopbackNet final : public Net {
 public:
  // Use MakeLoopbackPair.
  LoopbackNet(std::shared_ptr<LoopbackLink> link, int side);
  // Closes this end, so the peer sees Closed.
  ~LoopbackNet() override;

  // Listen takes any port; 0 gives 49152. Connect reaches the other end when, at our next
  // Poll, it is listening on that port (the host name is not looked at); otherwise Error.
  bool Listen(uint16_t port, std::string* error = nullptr) override;
  bool Connect(std::string_view host, uint16_t port) override;
  bool Send(std::string_view bytes) override;
  // The peer sees Closed at its next Poll.
  void Close() override;
  void Poll(std::vector<NetEvent>& out) override;
  NetState State() const override;
  uint16_t LocalPort() const override;
  // Always "127.0.0.1".
  std::string LocalAddress() const override;
  // "127.0.0.1" while connected.
  std::string RemoteAddress() const override;

  // Sets how this end groups what it receives (PerSend at the start).
  void SetDelivery(LoopbackDelivery delivery);
  // While set, every Send of this end fails as a broken connection would (state Error).
  void SetSendFailure(bool fail);
  // Cuts the link without either side closing: both ends get an Error event at their next Poll.
  void Break();

 private:
  std::shared_ptr<LoopbackLink> link_;
  int side_;
};

struct LoopbackPair {
  std::shared_ptr<LoopbackNet> a;
  std::shared_ptr<LoopbackNet> b;
};

// Two ends joined to each other, both Closed.
LoopbackPair MakeLoopbackPair();

}  // namespace platform
