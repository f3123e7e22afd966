#define ASIO_STANDALONE
#include "platform/tcp.h"

#ifndef _WIN32
#include <ifaddrs.h>
#include <netinet/in.h>
#endif

#include <array>
#include <asio.hpp>
#include <utility>

namespace platform {

namespace {

using asio::ip::tcp;

// Bytes handed to Send that the peer has not taken yet; beyond this the peer is not reading
// and the connection is given up rather than holding ever more memory.
constexpr size_t kMaxPendingBytes = 16 * 1024 * 1024;
// At most one read of this size completes per Poll, so a flooding peer cannot keep the
// caller inside Poll.
constexpr size_t kReadChunk = 16 * 1024;

// The machine's first non-loopback IPv4 address, for telling the player where to connect.
std::string FirstOutsideIpv4() {
#ifdef _WIN32
  // Windows lists its addresses through the host's own name.
  asio::io_context io;
  tcp::resolver resolver(io);
  asio::error_code ec;
  const auto results = resolver.resolve(tcp::v4(), asio::ip::host_name(ec), "", ec);
  if (!ec) {
    for (const auto& entry : results) {
      const asio::ip::address addr = entry.endpoint().address();
      if (addr.is_v4() && !addr.is_loopback()) return addr.to_string();
    }
  }
  return "127.0.0.1";
#else
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return "127.0.0.1";
  std::string found = "127.0.0.1";
  for (ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
    if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET) continue;
    const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
    const asio::ip::address_v4 addr(ntohl(in->sin_addr.s_addr));
    if (!addr.is_loopback()) {
      found = addr.to_string();
      break;
    }
  }
  ::freeifaddrs(list);
  return found;
#endif
}

class SocketNet final : public Net {
 public:
  SocketNet() = default;
  ~SocketNet() override { CloseAll(); }

  bool Listen(uint16_t port, std::string* error) override {
    if (!CanStart()) return Fail(error, "busy");
    CloseAll();
    asio::error_code ec;
    const tcp::endpoint where(tcp::v4(), port);
    acceptor_.open(where.protocol(), ec);
    if (!ec) acceptor_.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor_.bind(where, ec);
    if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
      CloseAll();
      return Fail(error, ec.message());
    }
    state_ = NetState::Listening;
    acceptor_.async_accept(socket_, [this, g = generation_](const asio::error_code& e) {
      if (g == generation_) OnAccept(e);
    });
    return true;
  }

  bool Connect(std::string_view host, uint16_t port) override {
    if (!CanStart() || host.empty()) return false;
    CloseAll();
    state_ = NetState::Connecting;
    asio::error_code ec;
    const asio::ip::address addr = asio::ip::make_address(std::string(host), ec);
    if (!ec) {
      const tcp::endpoint to(addr, port);
      socket_.async_connect(to, [this, g = generation_](const asio::error_code& e) {
        if (g == generation_) OnConnect(e);
      });
      return true;
    }
    resolver_.async_resolve(std::string(host), std::to_string(port),
                            [this, g = generation_](const asio::error_code& e, tcp::resolver::results_type results) {
                              if (g != generation_) return;
                              if (e) return OnConnect(e);
                              asio::async_connect(socket_, results,
                                                  [this, g](const asio::error_code& e2, const tcp::endpoint&) {
                                                    if (g == generation_) OnConnect(e2);
                                                  });
                            });
    return true;
  }

  bool Send(std::string_view bytes) override {
    if (state_ != NetState::Connected) return false;
    if (pending_.size() + bytes.size() > kMaxPendingBytes) {
      CloseAll();
      state_ = NetState::Error;
      return false;
    }
    pending_.append(bytes);
    if (waiting_to_write_) return true;
    if (const asio::error_code ec = WriteWhatFits()) {
      // Reported by the return value only; no event is left behind for a link the caller
      // is about to close.
      CloseAll();
      state_ = NetState::Error;
      return false;
    }
    return true;
  }

  void Close() override { CloseAll(); }

  void Poll(std::vector<NetEvent>& out) override {
    if (state_ == NetState::Connected && !reading_) StartRead();
    io_.restart();
    io_.poll();
    for (NetEvent& e : events_) out.push_back(std::move(e));
    events_.clear();
  }

  NetState State() const override { return state_; }

  uint16_t LocalPort() const override {
    asio::error_code ec;
    if (acceptor_.is_open()) {
      const auto ep = acceptor_.local_endpoint(ec);
      if (!ec) return ep.port();
    }
    if (socket_.is_open()) {
      const auto ep = socket_.local_endpoint(ec);
      if (!ec) return ep.port();
    }
    return 0;
  }

  std::string LocalAddress() const override {
    if (state_ == NetState::Connected) {
      asio::error_code ec;
      const auto ep = socket_.local_endpoint(ec);
      if (!ec) return ep.address().to_string();
    }
    return FirstOutsideIpv4();
  }

  std::string RemoteAddress() const override {
    if (state_ != NetState::Connected) return {};
    asio::error_code ec;
    const auto ep = socket_.remote_endpoint(ec);
    return ec ? std::string() : ep.address().to_string();
  }

 private:
  bool CanStart() const { return state_ == NetState::Closed || state_ == NetState::Error; }

  static bool Fail(std::string* error, std::string why) {
    if (error != nullptr) *error = std::move(why);
    return false;
  }

  // Drops every socket; completions still queued for them are ignored by their generation.
  void CloseAll() {
    ++generation_;
    asio::error_code ec;
    if (socket_.is_open() && state_ == NetState::Connected && !pending_.empty()) {
      socket_.non_blocking(true, ec);
      socket_.write_some(asio::buffer(pending_), ec);  // best effort, e.g. a goodbye
    }
    if (socket_.is_open()) socket_.shutdown(tcp::socket::shutdown_both, ec);
    socket_.close(ec);
    acceptor_.close(ec);
    resolver_.cancel();
    pending_.clear();
    waiting_to_write_ = false;
    reading_ = false;
    state_ = NetState::Closed;
  }

  void Report(NetEventKind kind, std::string data = {}) { events_.push_back(NetEvent{kind, std::move(data)}); }

  void FailConnection(const asio::error_code& e) {
    const std::string why = e.message();
    CloseAll();
    state_ = NetState::Error;
    Report(NetEventKind::Error, why);
  }

  void Attached(NetEventKind kind) {
    asio::error_code ec;
    socket_.set_option(tcp::no_delay(true), ec);
    socket_.non_blocking(true, ec);
    state_ = NetState::Connected;
    Report(kind);
    StartRead();
  }

  void OnAccept(const asio::error_code& e) {
    if (e) return FailConnection(e);
    asio::error_code ec;
    acceptor_.close(ec);  // one peer only
    Attached(NetEventKind::Accepted);
  }

  void OnConnect(const asio::error_code& e) {
    if (e) return FailConnection(e);
    Attached(NetEventKind::Connected);
  }

  void StartRead() {
    reading_ = true;
    socket_.async_read_some(asio::buffer(inbox_), [this, g = generation_](const asio::error_code& e, size_t n) {
      if (g == generation_) OnRead(e, n);
    });
  }

  void OnRead(const asio::error_code& e, size_t n) {
    reading_ = false;
    if (n > 0) Report(NetEventKind::Data, std::string(inbox_.data(), n));
    if (e == asio::error::eof) {
      CloseAll();
      Report(NetEventKind::Closed);
      return;
    }
    if (e) return FailConnection(e);
    // The next read starts at the next Poll.
  }

  // Writes without blocking; what the socket does not take waits for it to become writable.
  // Returns the error that ended the connection, if any.
  asio::error_code WriteWhatFits() {
    asio::error_code ec;
    const size_t n = socket_.write_some(asio::buffer(pending_), ec);
    pending_.erase(0, n);
    if (ec && ec != asio::error::would_block && ec != asio::error::try_again) return ec;
    if (pending_.empty()) return {};
    waiting_to_write_ = true;
    socket_.async_wait(tcp::socket::wait_write, [this, g = generation_](const asio::error_code& e) {
      if (g != generation_) return;
      waiting_to_write_ = false;
      if (const asio::error_code failed = e ? e : WriteWhatFits()) FailConnection(failed);
    });
    return {};
  }

  asio::io_context io_;  // first member: outlives the sockets that use it
  tcp::acceptor acceptor_{io_};
  tcp::socket socket_{io_};
  tcp::resolver resolver_{io_};
  NetState state_ = NetState::Closed;
  unsigned generation_ = 0;
  std::vector<NetEvent> events_;
  std::string pending_;  // bytes the socket has not taken yet
  bool waiting_to_write_ = false;
  bool reading_ = false;
  std::array<char, kReadChunk> inbox_{};
};

}  // namespace

std::unique_ptr<Net> MakeSocketNet() { return std::make_unique<SocketNet>(); }

}  // namespace platform
