/*
 * Builds a game on headless services and writes the small files such a game can be given. The game
 * shares its services with the fixture, so a test steers and observes it through the same clock,
 * random and audio objects.
 */
#include "support/headless_game.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace testsupport {

bool WriteTestFile(const std::filesystem::path& file, std::string_view bytes) {
  // The folder error is dropped on purpose: if the folder is missing, the open fails and the
  // stream's state reports it.
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

namespace {
// Low byte first, as RIFF requires: 22050 (0x5622) becomes 22 56 00 00.
void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
}  // namespace

bool WriteTestWave(const std::filesystem::path& file) {
  constexpr uint32_t kRate = 22050, kSamples = 2205;  // 0.1 s of 8-bit mono
  std::string data;
  // A square wave around the 8-bit midpoint 0x80: 25 samples low, 25 high, so 22050 / 50 = 441 Hz.
  for (uint32_t i = 0; i < kSamples; ++i) data += static_cast<char>((i / 25) % 2 ? 0xA0 : 0x60);
  std::string w = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36.
  Put32(w, 36 + kSamples);
  w += "WAVEfmt ";
  Put32(w, 16);
  Put16(w, 1);  // PCM
  Put16(w, 1);  // mono
  Put32(w, kRate);
  Put32(w, kRate);
  Put16(w, 1);
  Put16(w, 8);
  w += "data";
  Put32(w, kSamples);
  w += data;
  return WriteTestFile(file, w);
}

// Members are initialised in the order they are declared, so the folder and services exist before
// the toolkit and the game that use them.
HeadlessGame::HeadlessGame(double random_fallback)
    : clock(std::make_shared<platform::ManualClock>(1000)),
      random(std::make_shared<platform::ScriptedRandom>(std::vector<double>{}, random_fallback)),
      audio(std::make_shared<platform::RecordingAudio>()),
      gfx(std::make_shared<platform::NullGfx>()),
      window(std::make_shared<platform::HeadlessWindow>()),
      ui(std::make_shared<platform::Ui>(*window, *gfx, *clock)),
      game(realm::Services{.clock = clock,
                           .random = random,
                           .gfx = gfx,
                           .window = window,
                           .ui = ui,
                           .audio = audio,
                           .net = nullptr,
                           .program_folder = folder.path()}) {}

}  // namespace testsupport
