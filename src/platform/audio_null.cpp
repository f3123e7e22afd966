/*
 * Logs each sound call and tracks what the wave channel and the aliases would hold, without
 * playing anything. OpenEffect fills the alias table that PlayEffect reads, so an effect has to be
 * opened before it counts as played. Files are judged by their header alone.
 */
#include "platform/audio_null.h"

#include <fstream>

namespace platform {

bool LooksLikeWave(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  char head[12] = {};
  // A file shorter than 12 bytes fails here and counts as unplayable.
  if (!in.read(head, sizeof head)) return false;
  return std::string_view(head, 4) == "RIFF" && std::string_view(head + 8, 4) == "WAVE";
}

void RecordingAudio::PlayWav(const std::filesystem::path& file) {
  bool ok = LooksLikeWave(file);
  // An unplayable file still cuts the old sound, so the path is cleared.
  wav_playing_ = ok ? file : std::filesystem::path();
  calls_.push_back({AudioOp::PlayWav, file, "", ok});
}

void RecordingAudio::CloseEffect(std::string_view alias) {
  open_.erase(std::string(alias));
  calls_.push_back({AudioOp::CloseEffect, {}, std::string(alias), true});
}

bool RecordingAudio::OpenEffect(const std::filesystem::path& file, std::string_view alias) {
  bool ok = LooksLikeWave(file);
  // Erased whatever the outcome, so a failed open does not leave the earlier file on the alias.
  open_.erase(std::string(alias));
  if (ok) open_[std::string(alias)] = file;
  calls_.push_back({AudioOp::OpenEffect, file, std::string(alias), ok});
  return ok;
}

void RecordingAudio::PlayEffect(std::string_view alias) {
  auto it = open_.find(std::string(alias));
  bool ok = it != open_.end();
  // Stores the path held now, so EffectsPlayed stays right after the alias is closed or reopened.
  calls_.push_back({AudioOp::PlayEffect, ok ? it->second : std::filesystem::path(), std::string(alias), ok});
}

std::vector<std::filesystem::path> RecordingAudio::WavsPlayed() const {
  std::vector<std::filesystem::path> out;
  for (const auto& c : calls_)
    if (c.op == AudioOp::PlayWav && c.ok) out.push_back(c.file);
  return out;
}

std::vector<std::filesystem::path> RecordingAudio::EffectsPlayed() const {
  std::vector<std::filesystem::path> out;
  for (const auto& c : calls_)
    if (c.op == AudioOp::PlayEffect && c.ok) out.push_back(c.file);
  return out;
}

}  // namespace platform
