#pragma once
// The trade link's TCP service: listen for one peer, or connect to one; send and receive bytes.
// Nothing happens in the background: all progress is made by Poll(), which the event dispatch
// calls between passes, and which hands back what happened as plain events, in order.
// Bytes are carried as they are; code-page conversion is the caller's concern.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class NetEventKind {
  Connected,  // our Connect succeeded
  Accepted,   // a peer connected to our Listen; listening has stopped
  Data,       // bytes arrived (`data`); one arrival, however the peer split its sends
  Closed,     // the peer closed the connection
  Error,      // the attempt or the connection failed (`data` says why)
};

struct NetEvent {
  NetEventKind kind = NetEventKind::Data;
  std::string data;  // the bytes for Data, a short description for Error, empty otherwise
};

enum class NetState {
  Closed,      // nothing open; Listen and Connect may be called
  Listening,   // waiting for one peer
  Connecting,  // a Connect is under way
  Connected,   // a peer is attached; Send works
  Error,       // the last attempt or connection failed; Listen and Connect may be called
};

// One end of the trade link.
class Net {
 public:
  virtual ~Net() = default;

  // Listens on all IPv4 addresses at `port` (0 = any free port, see LocalPort) for one peer.
  // Refused (false, with a reason in `error` when given) unless Closed or Error, or when the
  // port cannot be taken.
  virtual bool Listen(uint16_t port, std::string* error = nullptr) = 0;
  // Starts connecting to `host` (an IP address or a name) at `port`; the outcome arrives as
  // Connected or Error. Refused at once (false) while Listening, Connecting or Connected.
  virtual bool Connect(std::string_view host, uint16_t port) = 0;
  // Queues bytes for the peer; they go out as soon as the socket takes them. False when not
  // Connected, or when the connection fails right here (the state then is Error, and no
  // event follows); a failure while later bytes are still going out arrives as Error. A peer
  // that leaves too much unread (a bounded amount) fails the connection the same way.
  virtual bool Send(std::string_view bytes) = 0;
  // Closes whatever is open, after a last attempt to hand queued bytes to the system without
  // waiting. No event follows. The state becomes Closed.
  virtual void Close() = 0;
  // Makes all progress that is possible without waiting and appends the events to `out`; at
  // most one bounded read of arrived bytes per call, so a flooding peer cannot hold it.
  virtual void Poll(std::vector<NetEvent>& out) = 0;
  virtual NetState State() const = 0;
  // Port of the listening socket or of our end of the connection; 0 when none.
  virtual uint16_t LocalPort() const = 0;
  // Our IP address as the peer would use it: the connection's local address when connected,
  // otherwise the machine's first non-loopback IPv4 address ("127.0.0.1" when it has none).
  virtual std::string LocalAddress() const = 0;
  // The peer's IP address when connected; empty otherwise.
  virtual std::string RemoteAddress() const = 0;
};

// The real service over the system's sockets (non-blocking; its own I/O context).
std::unique_ptr<Net> MakeSocketNet();

}  // namespace platform
