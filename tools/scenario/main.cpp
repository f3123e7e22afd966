// realm-scenario: runs a scenario file of player steps against a program folder, headless by
// default (manual clock, null drawing) or in a real window, with a fixed random seed.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/real_services.h"
#include "core/game.h"
#include "core/shutdown.h"
#include "flow/startup.h"
#include "platform/clock.h"
#include "platform/gfx_null.h"
#include "platform/paths.h"
#include "platform/program_arguments.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "platform/tcp.h"
#include "runner.h"
#include "scenario.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: realm-scenario [--window] [--seed N] [--out DIR] FOLDER SCENARIO\n"
               "  FOLDER    the program folder holding the game data\n"
               "  SCENARIO  a file of steps (see docs/scenarios.md)\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args = platform::Utf8Arguments(argc, argv);
  bool window = false;
  double seed = 1;
  std::filesystem::path out;
  std::vector<std::string> rest;
  for (int i = 1; i < argc; ++i) {
    const std::string& a = args[i];
    if (a == "--window")
      window = true;
    else if (a == "--seed" && i + 1 < argc)
      seed = std::atof(args[++i].c_str());
    else if (a == "--out" && i + 1 < argc)
      out = platform::PathFromUtf8(args[++i]);
    else if (a.rfind("--", 0) == 0)
      return Usage();
    else
      rest.push_back(a);
  }
  if (rest.size() != 2) return Usage();
  const std::filesystem::path folder = platform::PathFromUtf8(rest[0]);
  const std::filesystem::path scenario_file = platform::PathFromUtf8(rest[1]);

  std::string error;
  auto steps = scenario::LoadScenario(scenario_file, &error);
  if (!error.empty()) {
    std::fprintf(stderr, "realm-scenario: %s\n", error.c_str());
    return 2;
  }
  if (out.empty()) out = scenario_file.parent_path();

  realm::Services services;
  std::shared_ptr<platform::Window> real;
  if (window) {
    // The player's own machine, built by the same function as realmgame's.
    if (!app::OpenRealServices(folder, services, &error)) {
      std::fprintf(stderr, "realm-scenario: no window: %s\n", error.c_str());
      return 1;
    }
    real = services.window;
  } else {
    auto gfx = std::make_shared<platform::NullGfx>();
    // Pixels cost most of a headless run; paint only when the scenario looks at them.
    bool looks = false;
    for (const scenario::Step& step : steps)
      looks = looks || step.verb == "screenshot" || (step.verb == "key" && step.args[0] == "F9");
    gfx->SetPainting(looks);
    services.gfx = gfx;
    // Time moves only as the game sleeps, so a run repeats exactly; the time of day that
    // seeds the game's generator is the scenario's seed.
    auto clock = std::make_shared<platform::ManualClock>(100000);
    clock->seconds_since_midnight = seed;
    services.clock = clock;
    // Real sockets, so trade scenarios can meet a peer on 127.0.0.1.
    services.net = platform::MakeSocketNet();
    services.program_folder = folder;
  }
  // The runner stands between the game and the window: it is the player.
  auto runner = std::make_shared<scenario::Runner>(std::move(steps), real, out);
  services.window = runner;
  services.random = std::make_shared<platform::SystemRandom>(seed);
  services.ui = std::make_shared<platform::Ui>(*services.window, *services.gfx, *services.clock);

  realm::Game game(std::move(services));
  runner->Attach(game);
  try {
    realm::RunGame(game);
  } catch (const scenario::ScenarioFailed& f) {
    std::fprintf(stderr, "realm-scenario: %s\n", f.message.c_str());
    return 3;
  }
  std::printf("realm-scenario: %zu steps done\n", runner->StepsDone() - 1);
  return 0;
}
