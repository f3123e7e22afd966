#include "trade/trade_journal.h"

#include <ctime>
#include <fstream>

#include "core/game.h"
#include "saves/save_file.h"

namespace realm {

bool AppendTradeJournal(Game& game, std::string_view line) {
  const std::filesystem::path folder = SaveFolderPath(game);
  if (folder.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::ofstream file(folder / "trade.log", std::ios::app | std::ios::binary);
  if (!file) return false;
  // Wall-clock time only for the reader of the journal; no game rule looks at it.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char stamp[32] = "?";
  if (localtime_r(&now, &local) != nullptr) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  file << stamp << '\t' << line << "\r\n";
  file.flush();
  return static_cast<bool>(file);
}

}  // namespace realm
