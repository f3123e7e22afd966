#pragma once
// The network of a game that has none: nothing can be listened on or reached, and no event
// ever arrives.
#include <string>

#include "platform/tcp.h"

namespace platform {

class NullNet final : public Net {
 public:
  bool Listen(uint16_t, std::string* error = nullptr) override {
    if (error) *error = "no network";
    return false;
  }
  bool Connect(std::string_view, uint16_t) override { return false; }
  bool Send(std::string_view) override { return false; }
  void Close() override {}
  void Poll(std::vector<NetEvent>&) override {}
  NetState State() const override { return NetState::Closed; }
  uint16_t LocalPort() const override { return 0; }
  std::string LocalAddress() const override { return "127.0.0.1"; }
  std::string RemoteAddress() const override { return {}; }
};

}  // namespace platform
