#!/usr/bin/env python3
"""A trade peer written from the published wire rules alone, for the end-to-end test.

It hosts on port 8305 and runs the peer logic as the rules give it: the hello, a send queue
paced at one message per 400 ms under the lowest free digit, "YZ" at once for every "WC", "SY"
and "JY", repeats of what waited more than 2 s (re-queued when anything arrives), each arrival
read as one message, and the exchange as soon as both marks stand. It plays a fixed script
against the game on the other end and writes what it saw to an event file, one line each:
"<milliseconds since start> <event> <details>". Commands from the test come as lines appended
to a command file.

    wire_peer.py EVENTS COMMANDS HOLDINGS
"""

import socket
import sys
import time

PORT = 8305
OWN_ID = "乙二"
# (name, Type, Type2, Pic1): the items this side holds; the last one has an empty Type2, which
# the encoding writes as nothing, so its offer is one character short.
BAG = [("木盾", 21, "盾", 5), ("铁头盔", 10, "盔", 6), ("铜护符", 11, "链", 7), ("布衣", 9, "", 8)]
UNREADABLE = 3


def now_ms():
    return int((time.monotonic() - START) * 1000)


START = time.monotonic()


class Peer:
    def __init__(self, events_path, commands_path, holdings_path):
        self.events = open(events_path, "a", encoding="utf-8")
        self.commands_path = commands_path
        self.commands_read = 0
        self.holdings_path = holdings_path
        self.sock = None
        self.peer_id = None
        self.send_list = []
        self.yz_list = ["0"] * 11
        self.sent_at = [0] * 10
        self.sent_ms = [0] * 10  # when each digit's message left, for the acknowledgement time
        self.my_offer = [None] * 11
        self.peer_offer = [None] * 11
        self.cmy = False
        self.cdf = False
        self.bag = list(BAG)
        self.received = []  # (ms, text) of every arrival
        self.repeats = 0
        self.exchanged = False
        self.last_pump = 0

    def event(self, name, details=""):
        self.events.write(f"{now_ms()} {name} {details}\n")
        self.events.flush()

    # --- the wire -----------------------------------------------------------------------------

    def send_now(self, text):
        self.sock.sendall(text.encode("gbk"))

    def queue(self, text):
        self.send_list.append(text)

    def pump(self):
        if not self.send_list:
            return
        free = [d for d in range(1, 10) if self.sent_at[d] == 0]
        if not free:
            self.event("stuck")
            raise SystemExit(1)
        d = free[0]
        m = self.send_list.pop(0)
        self.send_now(m[:2] + str(d) + m[2:])
        self.sent_at[d] = max(1, now_ms())
        self.sent_ms[d] = now_ms()
        self.yz_list[d] = m

    def receive(self, text):
        self.received.append((now_ms(), text))
        if text.count("*") > 1 and not text.startswith("SY"):
            self.event("merged", text)
        if not text.endswith("*"):
            return
        kind, digit = text[:2], text[2:3]
        payload = ""
        if kind in ("WC", "SY", "JY"):
            self.send_now("YZ" + digit + "*")
            payload = text[3:-1]
        if kind == "OK":
            self.peer_id = text[2:-1]
            self.event("hello", self.peer_id)
        elif kind == "SY":
            self.event("chat", payload)
        elif kind == "WC":
            self.uncheck()
            slot = int(payload[1:3])
            self.peer_offer[slot] = None if payload[0] == "0" else decode_name(payload[3:])
            self.event("offer", f"{slot} {payload[0]} {self.peer_offer[slot] or ''}")
        elif kind == "JY":
            if payload == "0":
                self.cdf = False
            elif payload == "1":
                self.cdf = True
            self.event("mark", payload)
            if self.cmy and self.cdf:
                self.exchange()
        elif kind == "YZ":
            d = int(digit)
            if self.sent_at[d]:
                self.event("ack", f"{self.yz_list[d][:2]} {now_ms() - self.sent_ms[d]}")
            self.sent_at[d] = 0
        elif kind == "OV":
            self.event("goodbye")
            raise SystemExit(0)
        for d in range(1, 10):
            if self.sent_at[d] > 0 and now_ms() - self.sent_at[d] > 2000:
                self.sent_at[d] = 0
                self.send_list.append(self.yz_list[d])
                self.yz_list[d] = "0"
                self.repeats += 1
                self.event("repeat", self.send_list[-1][:2])

    # --- the rules ----------------------------------------------------------------------------

    def uncheck(self):
        self.cdf = False
        if self.cmy:
            self.click_mark(False)

    def click_mark(self, checked):
        self.cmy = checked
        if len(self.send_list) >= 2:
            return
        self.queue("JY" + ("1" if checked else "0") + "*")
        if self.cmy and self.cdf:
            self.exchange()

    def put_up(self, index, encoded=None):
        place = next(p for p in range(1, 11) if self.my_offer[p] is None)
        self.uncheck()
        self.my_offer[place] = self.bag[index]
        self.queue("WC1" + f"{place:02d}" + (encoded or encode(self.bag[index])) + "*")
        return place

    def take_back(self, place):
        self.my_offer[place] = None
        self.queue("WC0" + f"{place:02d}" + "*")
        self.uncheck()

    def exchange(self):
        taken = [n for n in self.peer_offer[1:] if n]
        given = [item for item in self.my_offer[1:] if item]
        for item in given:
            self.bag.remove(item)
        self.my_offer = [None] * 11
        self.peer_offer = [None] * 11
        with open(self.holdings_path, "w", encoding="utf-8") as f:
            for name in [item[0] for item in self.bag] + taken:
                f.write(name + "\n")
        self.exchanged = True
        self.event("exchanged", ",".join(taken))
        if self.cmy:
            self.cmy = False
            self.queue("JY0*")
        self.cdf = False

    # --- running ------------------------------------------------------------------------------

    def step(self):
        """Reads one arrival if there is one and runs the pump when its 400 ms are up."""
        try:
            data = self.sock.recv(65536)
            if not data:
                self.event("closed")
                raise SystemExit(0)
            self.receive(data.decode("gbk", errors="replace"))
        except BlockingIOError:
            pass
        if now_ms() - self.last_pump >= 400:
            self.last_pump = now_ms()
            self.pump()
        time.sleep(0.01)

    def wait(self, done, limit_ms, what):
        end = now_ms() + limit_ms
        while not done():
            if now_ms() > end:
                self.event("timeout", what)
                raise SystemExit(2)
            self.step()

    def command(self, word):
        try:
            with open(self.commands_path, encoding="utf-8") as f:
                lines = f.read().split("\n")
        except FileNotFoundError:
            return False
        return word in lines

    def arrivals_since(self, ms, prefix):
        return [t for at, t in self.received if at >= ms and t.startswith(prefix)]


def encode(item, type2=None):
    name, kind, type2_char, pic = item
    type2_char = type2_char if type2 is None else type2
    text = name.rjust(10) + f"{kind:02d}" + type2_char + "0" + "0" + "0"
    text += "00" * 8  # Weight MaBi XiHP Luck zd dzlevel SP JP
    text += f"{pic:03d}" + "000"  # Pic1 Pic2
    text += "000" * 13  # Hp Mp Dc DcMax Mc McMax Df DfMax Mf MfMax NdDc NdMc NdLevel
    text += "00000" + "00000"  # Money Ex
    return text


def decode_name(item):
    return item[:10].strip()


def main():
    events, commands, holdings = sys.argv[1:4]
    p = Peer(events, commands, holdings)
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("0.0.0.0", PORT))
    listener.listen(1)
    p.event("listening")
    listener.settimeout(120)
    p.sock, _ = listener.accept()
    listener.close()
    p.sock.setblocking(False)
    p.send_now("OK" + OWN_ID + "*")
    p.wait(lambda: p.peer_id is not None, 30000, "hello")

    # 1. The game offers an item and agrees; our chat holds a star and a whole agree mark.
    p.wait(lambda: any(n for n in p.peer_offer[1:]) and p.cdf, 60000, "the game's offer and mark")
    chat_at = now_ms()
    p.queue("SYx*JY11*")
    p.wait(lambda: now_ms() - chat_at > 3000, 10000, "chat")
    p.event("chat-done", str(len(p.arrivals_since(chat_at, "JY"))))

    # 2. The game queues six offers; while they come in, a chat line of ours waits for its
    #    acknowledgement.
    offers_before = len(p.arrivals_since(0, "WC"))
    p.wait(lambda: len(p.arrivals_since(0, "WC")) > offers_before, 60000, "the game's queued offers")
    p.queue("SY排队中*")
    p.wait(lambda: len(p.arrivals_since(0, "WC")) >= offers_before + 6, 60000, "six offers")
    p.wait(lambda: not p.send_list and not any(p.sent_at[1:]), 10000, "our acknowledgements")
    p.event("offers-in", str(len(p.arrivals_since(0, "WC")) - offers_before))

    # 3. An item the game cannot read, and our mark; the game's player then tries to agree.
    unreadable_place = p.put_up(UNREADABLE, encode(BAG[UNREADABLE]))
    p.wait(lambda: not p.send_list and not any(p.sent_at[1:]), 10000, "the unreadable offer")
    p.click_mark(True)
    p.wait(lambda: not p.send_list and not any(p.sent_at[1:]), 10000, "our mark")
    unreadable_at = now_ms()
    p.event("unreadable-sent", str(len(encode(BAG[UNREADABLE]))))
    p.wait(lambda: p.command("clicked"), 60000, "the game's click")
    p.wait(lambda: now_ms() - unreadable_at > 3000, 10000, "settle")
    marks = [t for t in p.arrivals_since(unreadable_at, "JY") if t[3:4] == "1"]
    p.event("marks-after-unreadable", str(len(marks)))

    # 4. We take it back and offer two readable items; once the game agrees, so do we.
    p.take_back(unreadable_place)
    p.put_up(0)
    p.put_up(1)
    p.wait(lambda: not p.send_list and not any(p.sent_at[1:]), 10000, "our offers")
    p.event("offers-out")
    p.wait(lambda: p.cdf, 60000, "the game's mark")
    p.click_mark(True)
    p.wait(lambda: p.exchanged, 10000, "the exchange")
    p.wait(lambda: not p.send_list and not any(p.sent_at[1:]), 10000, "our last messages")
    p.event("repeats", str(p.repeats))
    p.wait(lambda: p.command("quit"), 60000, "quit")
    p.send_now("OVER*")
    p.event("done")


if __name__ == "__main__":
    try:
        main()
    except SystemExit as e:
        sys.exit(e.code)
