// The trade link when the network lets it down, played by scenario on the game's real sockets:
// the port already taken by another listener, a host that takes the connection but never
// answers, and no host at all. Each ends with the game's message and the menu back, never a
// hang or a crash.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/headless_game.h"
#include "support/played_game.h"
#include "support/program_runs.h"

namespace {

namespace fs = std::filesystem;

constexpr uint16_t kTradePort = 8305;

// Another program listening on the trade port of every address: it never accepts, so a peer's
// connection completes in its backlog and is never answered.
class PortHolder {
 public:
  PortHolder() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(kTradePort);
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    ok_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd_, 4) == 0;
  }
  ~PortHolder() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Ok() const { return ok_; }

 private:
  int fd_ = -1;
  bool ok_ = false;
};

// Titles, a new character, "江湖买卖": then `trade` (the setup panel's steps), a dump, the end.
std::string TradeScenario(const std::string& trade) {
  return "turns 5\nkey Enter\nturns 5\nkey Enter\nuntil visible IdList 2000\n"
         "type ID 甲一\nchoose Cb 战士\nclick Command1\nchoose IdList 甲一      战士 等级：1   普通\n"
         "click Command4\nuntil visible Pnet 20\n" +
         trade + "until visible IdList 2000\ndump end.json\nquit\n";
}

struct Case {
  const char* name;
  bool port_held;
  std::string trade;
  const char* message;
};

TEST(TradeRefusals, ATakenPortASilentHostAndNoHostEachEndWithTheirMessage) {
  const fs::path root = testsupport::FreshTempFolder("realm-e2e-refusals");
  const std::string join = "click O2\ntype DIP 127.0.0.1\nclick Command15\nuntil hidden Form2 3000\n";
  const Case cases[] = {
      {"the port is taken", true, "click Command15\nturns 5\nclick Command14\n", "不能创建两个交易主机"},
      {"the host never answers", true, join, "连接失败！结束交易！"},
      {"nobody listens", false, join, "连接失败！结束交易！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path run = root / c.name;
    std::string why;
    ASSERT_TRUE(testsupport::CopyDemoWorld(run / "game", &why)) << why;
    ASSERT_TRUE(testsupport::WriteTestFile(run / "trade.txt", TradeScenario(c.trade)));
    std::unique_ptr<PortHolder> holder;
    if (c.port_held) {
      holder = std::make_unique<PortHolder>();
      if (!holder->Ok()) GTEST_SKIP() << "the trade port is in use on this machine";
    }
    ASSERT_EQ(testsupport::RunScenario(run / "game", run / "trade.txt", run / "out", 1), 0)
        << testsupport::ReadText(run / "out" / "log.txt");
    const std::string dump = testsupport::ReadText(run / "out" / "end.json");
    EXPECT_NE(dump.find(c.message), std::string::npos) << dump;
  }
  fs::remove_all(root);
}

}  // namespace
