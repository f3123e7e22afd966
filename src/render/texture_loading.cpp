/*
 * Turns pack records and image files into textures and surfaces and keeps them in the texture
 * store. A getter checks its range, calls the loader of its family, which does nothing for a slot
 * already marked as loaded, and then reads the slot. The mark is set even after a failed load, so
 * a missing picture costs one attempt and not one per frame. Textures are made in
 * CreateGameTexture, which may discard all monster images or shut the game down, so slots are
 * looked up again after a load and not held across it.
 */
#include "render/texture_loading.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/screen_messages.h"
#include "core/cell_size.h"
#include "core/game.h"
#include "core/shutdown.h"
#include "platform/gfx_image.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "render/packs.h"

namespace realm {

namespace {

using platform::SurfaceId;
using platform::TextureId;

std::string Num(long long n) { return std::to_string(n); }

// Loads a slot from a pack record unless it is marked; the mark is set either way. The slot
// is looked up again after the load: a texture shortage inside it may discard families.
template <typename SlotRef>
void FillFromPack(Game& game, SlotRef slot, const std::string& pack, long long record) {
  if (slot().loaded) return;
  TextureId id = TextureId::None;
  // A number outside the range never reaches the pack, and the check also keeps the cast to int
  // from changing the value. The slot is still marked, as empty.
  if (record >= 1 && record <= INT32_MAX) id = LoadPackedTexture(game, pack, static_cast<int>(record));
  slot() = TextureSlot{id, true};
}

// The same rule as FillFromPack for a single image file: one attempt, then the mark, with the slot
// looked up again after the load.
template <typename SlotRef>
void FillFromFile(Game& game, SlotRef slot, const std::string& path) {
  if (slot().loaded) return;
  const TextureId id = LoadTextureFile(game, path);
  slot() = TextureSlot{id, true};
}

// Frames 1..count from image files, built aside and stored whole.
template <typename FileOf>
std::vector<TextureSlot> LoadFrameFiles(Game& game, int count, FileOf file_of) {
  // One extra element lets frames be indexed from 1; element 0 stays unmarked and is not used.
  std::vector<TextureSlot> frames(static_cast<size_t>(count) + 1);
  // Every frame gets its mark, so one missing file leaves a gap in the animation and does not stop
  // the others from loading.
  for (int f = 1; f <= count; ++f) frames[f] = TextureSlot{LoadTextureFile(game, file_of(f)), true};
  return frames;
}

// An unmarked slot counts as missing, so callers get None and not an id that was never filled in.
TextureId Loaded(const TextureSlot& slot) { return slot.loaded ? slot.id : TextureId::None; }

std::string SpellEffectFrameFile(int kind, int frame) {
  const char* ext = (kind == 9 || kind == 12) ? ".bmp" : ".tga";
  return "\\date\\mgc\\" + Num(kind) + "\\" + Num(frame) + ext;
}

}  // namespace

// A record that cannot be read is no message of its own (a map may ask for one a pack lacks);
// a pack file that is missing or unreadable is.
std::optional<std::string> ReadGamePackRecord(Game& game, std::string_view pack, int record) {
  const std::string stem(pack);
  auto bytes = ReadPackRecord(game.Path(stem + ".Mxx"), game.Path(stem + ".dat"), record);
  if (!bytes) {
    // Both files are tested, so a pack that lacks its index and its data is reported with two
    // messages.
    for (const std::string& file : {stem + ".Mxx", stem + ".dat"}) {
      if (!platform::IsReadableFile(game.Path(file))) ReportMissingFile(game, file);
    }
  }
  return bytes;
}

void ReportMissingFile(Game& game, std::string_view game_path) {
  std::string shown(game_path);
  // Without its leading backslash a path gives the same entry in the set whether or not the caller
  // wrote one. Letter case is not evened out, so two spellings of one path count as two files.
  if (!shown.empty() && shown.front() == '\\') shown.erase(0, 1);
  if (!game.textures.MissingFilesReported.insert(shown).second) return;
  game.log().Write("missing or unreadable file " + game.Path(game_path).string());
  PostMessage(game, "游戏文件缺失或损坏：" + shown, 255, 0, 0);
}

void ShowTextureFailure(Game& game) {
  if (game.textures.TextureFailureShown) return;
  // The flag goes up before the box opens, so a texture asked for while the box is showing gets
  // None from CreateGameTexture and does not open a second box.
  game.textures.TextureFailureShown = true;
  game.ui().MsgBox(
      "游戏纹理创建错误！纹理空间不足！\r\n\r\n您的机器可能不适合使用D3D模式！或您的系统设置有问题！"
      "\r\n仔细阅读本游戏的帮助文档可能会帮助您解决该问题。",
      platform::MsgButtons::Ok);
}

TextureId CreateGameTexture(Game& game, std::string_view encoded) {
  if (game.textures.TextureFailureShown) return TextureId::None;
  platform::Image image;
  // Bad image bytes leave here, before the attempts below, so a broken picture is never taken for
  // a shortage and cannot end the game.
  if (!platform::DecodeImage(encoded, image)) return TextureId::None;
  platform::KeyOutBlack(image);
  for (;;) {
    // The device offers two kinds of texture memory; each gets one attempt.
    for (int attempt = 0; attempt < 2; ++attempt) {
      const TextureId id = game.gfx().CreateTexture(image);
      if (id != TextureId::None) return id;
    }
    // The flush also resets the count, so this branch cannot be taken twice in one call: after at
    // most four attempts the loop ends with a texture or with the shutdown.
    if (game.textures.MonsterTextureCount > kMonsterTextureFlushAt) {
      // Monster images reload on demand; dropping them is the cheapest way to make room.
      DiscardMonsterImages(game.textures, game.gfx());
      continue;
    }
    ShowTextureFailure(game);
    Shutdown(game);
    return TextureId::None;
  }
}

TextureId LoadTextureFile(Game& game, std::string_view path) {
  std::string bytes;
  if (!platform::ReadWholeFile(game.Path(path), bytes)) {
    ReportMissingFile(game, path);
    return TextureId::None;
  }
  return CreateGameTexture(game, bytes);
}

TextureId LoadPackedTexture(Game& game, std::string_view pack, int record) {
  const auto bytes = ReadGamePackRecord(game, pack, record);
  if (!bytes) return TextureId::None;
  return CreateGameTexture(game, *bytes);
}

bool LoadPackedSurface(Game& game, SurfaceId surface, std::string_view pack, int record) {
  // A surface that could not be created is turned away before the pack is read.
  if (surface == SurfaceId::None) return false;
  const auto bytes = ReadGamePackRecord(game, pack, record);
  if (!bytes) return false;
  return game.gfx().LoadSurface(surface, *bytes);
}

void LoadFloorTile(Game& game, long long n) {
  if (game.textures.FloorTiles[n].loaded) return;
  SurfaceId tile = SurfaceId::None;
  if (n >= 1 && n <= INT32_MAX) {
    tile = game.gfx().CreateSurface(kCellWidth, kCellHeight);
    // Two failures meet here. If the surface was created but not filled, it is released, or it
    // would be lost when the slot is set to None; if it was never created, there is nothing to
    // release.
    if (!LoadPackedSurface(game, tile, "\\date\\floor", static_cast<int>(n)) && tile != SurfaceId::None) {
      game.gfx().ReleaseSurface(tile);
      tile = SurfaceId::None;
    }
  }
  // Stored on every path, also for a tile number out of range. FloorTileSurface relies on finding
  // this entry.
  game.textures.FloorTiles[n] = SurfaceSlot{tile, true};
}

void LoadObjectImage(Game& game, int pack, long long n) {
  // Checked before the subscript, since Objects is indexed by the pack number itself.
  if (pack < 1 || pack > 4) return;
  FillFromPack(
      game, [&]() -> TextureSlot& { return game.textures.Objects[pack][n]; }, "\\date\\fj\\" + Num(pack), n);
}

void LoadNpcImage(Game& game, int image, int frame) {
  const int i = NpcIndex(image, frame);
  if (i < 0) return;
  FillFromPack(
      game, [&]() -> TextureSlot& { return game.textures.NpcImages[i]; }, "\\date\\NPC\\" + Num(image), frame);
}

void LoadMonsterImage(Game& game, int picture, int frame) {
  const int i = MonsterIndex(picture, frame);
  if (i < 0) return;
  auto slot = [&]() -> TextureSlot& { return game.textures.MonsterImages[i]; };
  // This test is needed although FillFromPack makes the same one: without it, each later call for
  // a loaded image would raise the count again and bring on a flush too early.
  if (slot().loaded) return;
  // A shortage flush inside the load clears every monster image and the count; this one is
  // then the first of the new count.
  FillFromPack(game, slot, "\\Date\\Mon\\" + Num(picture), frame);
  // Only real textures count, since an empty slot would free no memory in a flush.
  if (slot().id != TextureId::None) ++game.textures.MonsterTextureCount;
}

// Only one body form is held at a time. The change of form comes before the frame check, so a call
// with a frame out of range still drops the old form's textures.
void LoadHeroBodyFrame(Game& game, int body_form, int frame) {
  TextureStore& store = game.textures;
  if (store.BodyTexturesForm != body_form) {
    DiscardHeroBody(store, game.gfx());
    store.BodyTexturesForm = body_form;
  }
  if (frame < 1 || frame > kHeroFrames) return;
  FillFromPack(
      game, [&]() -> TextureSlot& { return store.HeroBody[frame]; }, "\\date\\Rpg\\" + Num(body_form), frame);
}

// Works like LoadHeroBodyFrame with its own form number, so changing the weapon leaves the body
// frames loaded.
void LoadWeaponFrame(Game& game, int weapon_form, int frame) {
  TextureStore& store = game.textures;
  if (store.WeaponTexturesForm != weapon_form) {
    DiscardWeapon(store, game.gfx());
    store.WeaponTexturesForm = weapon_form;
  }
  if (frame < 1 || frame > kHeroFrames) return;
  FillFromPack(
      game, [&]() -> TextureSlot& { return store.Weapon[frame]; }, "\\date\\weapon\\" + Num(weapon_form), frame);
}

// The number is not limited here: one without a file leads to a report and an empty, marked slot.
void LoadItemIcon(Game& game, long long n) {
  FillFromFile(
      game, [&]() -> TextureSlot& { return game.textures.ItemIcons[n]; }, "\\Date\\Item\\" + Num(n) + ".bmp");
}

void LoadDeathEffect(Game& game, int n) {
  if (n < 1 || n > kDeathEffects || game.textures.DeathEffects[n].loaded) return;
  auto frames = LoadFrameFiles(game, kDeathEffectFrames,
                               [&](int f) { return "\\date\\Dead\\" + Num(n) + "\\" + Num(f) + ".tga"; });
  // The set is stored only when all its frames have been tried, and its offset table stays empty
  // because this family has none.
  game.textures.DeathEffects[n] = EffectFrames{std::move(frames), {}, true};
}

void LoadScreenEffect(Game& game, int kind) {
  const int count = ScreenEffectFrameCount(kind);
  // A count of 0 means there is no such kind. Testing it first keeps an unknown kind from reaching
  // the subscript.
  if (count == 0 || game.textures.ScreenEffects[kind].loaded) return;
  auto frames =
      LoadFrameFiles(game, count, [&](int f) { return "\\date\\mgc\\sp" + Num(kind) + "\\" + Num(f) + ".tga"; });
  game.textures.ScreenEffects[kind] = EffectFrames{std::move(frames), {}, true};
}

void LoadSpellEffect(Game& game, int kind) {
  const int count = SpellEffectFrameCount(kind);
  if (count == 0 || game.textures.SpellEffects[kind].loaded) return;
  auto frames = LoadFrameFiles(game, count, [&](int f) { return SpellEffectFrameFile(kind, f); });
  std::vector<SpriteOffset> offsets;
  if (kind == 10) {
    // The blizzard's flake pictures are drawn where the flakes are, without offsets.
    offsets.assign(static_cast<size_t>(count) + 1, SpriteOffset{0, 0, true});
  } else {
    offsets = ReadSpriteOffsets(game.Path("\\date\\mgc\\" + Num(kind) + "\\xy.txt"), count);
  }
  // Frames and offsets go in together under one mark, so SpellEffectTexture and SpellEffectOffset
  // can be called in either order and the files are read once.
  game.textures.SpellEffects[kind] = EffectFrames{std::move(frames), std::move(offsets), true};
}

SurfaceId FloorTileSurface(Game& game, long long n) {
  auto it = game.textures.FloorTiles.find(n);
  if (it == game.textures.FloorTiles.end() || !it->second.loaded) {
    LoadFloorTile(game, n);
    // The load adds the entry, so the earlier iterator cannot be used. LoadFloorTile always leaves
    // an entry for n, which is why the result is used without a test against end().
    it = game.textures.FloorTiles.find(n);
  }
  return it->second.id;
}

TextureId ObjectTexture(Game& game, int pack, long long n) {
  if (pack < 1 || pack > 4) return TextureId::None;
  LoadObjectImage(game, pack, n);
  return Loaded(game.textures.Objects[pack][n]);
}

TextureId NpcTexture(Game& game, int image, int frame) {
  const int i = NpcIndex(image, frame);
  if (i < 0) return TextureId::None;
  LoadNpcImage(game, image, frame);
  return Loaded(game.textures.NpcImages[i]);
}

TextureId MonsterTexture(Game& game, int picture, int frame) {
  const int i = MonsterIndex(picture, frame);
  if (i < 0) return TextureId::None;
  LoadMonsterImage(game, picture, frame);
  return Loaded(game.textures.MonsterImages[i]);
}

TextureId HeroBodyTexture(Game& game, int body_form, int frame) {
  // Called before the range check so that a new form takes effect even when the frame is out of
  // range.
  LoadHeroBodyFrame(game, body_form, frame);
  if (frame < 1 || frame > kHeroFrames) return TextureId::None;
  return Loaded(game.textures.HeroBody[frame]);
}

TextureId WeaponTexture(Game& game, int weapon_form, int frame) {
  LoadWeaponFrame(game, weapon_form, frame);
  if (frame < 1 || frame > kHeroFrames) return TextureId::None;
  return Loaded(game.textures.Weapon[frame]);
}

// Unlike the other getters this one loads nothing: until HeadLayer has been filled elsewhere it
// returns None.
TextureId HeadTexture(const Game& game, int frame) {
  if (frame < 1 || frame > kHeroFrames) return TextureId::None;
  return Loaded(game.textures.HeadLayer[frame]);
}

TextureId ItemIconTexture(Game& game, long long n) {
  LoadItemIcon(game, n);
  return Loaded(game.textures.ItemIcons[n]);
}

namespace {
TextureId EffectFrame(const EffectFrames& effect, int frame) {
  // The vector has one element more than there are frames: with 8 frames its size is 9, so frame 8
  // passes and 9 gives None. An empty vector gives None for every frame.
  if (frame < 1 || frame >= static_cast<int>(effect.frames.size())) return TextureId::None;
  return Loaded(effect.frames[frame]);
}
}  // namespace

TextureId DeathEffectTexture(Game& game, int n, int frame) {
  // The effect number is a subscript below, so it is checked here as well as in the loader, which
  // only returns without a result.
  if (n < 1 || n > kDeathEffects) return TextureId::None;
  LoadDeathEffect(game, n);
  return EffectFrame(game.textures.DeathEffects[n], frame);
}

TextureId ScreenEffectTexture(Game& game, int kind, int frame) {
  if (ScreenEffectFrameCount(kind) == 0) return TextureId::None;
  LoadScreenEffect(game, kind);
  return EffectFrame(game.textures.ScreenEffects[kind], frame);
}

TextureId SpellEffectTexture(Game& game, int kind, int frame) {
  if (SpellEffectFrameCount(kind) == 0) return TextureId::None;
  LoadSpellEffect(game, kind);
  return EffectFrame(game.textures.SpellEffects[kind], frame);
}

SpriteOffset SpellEffectOffset(Game& game, int kind, int frame) {
  if (SpellEffectFrameCount(kind) == 0) return SpriteOffset{};
  LoadSpellEffect(game, kind);
  const auto& offsets = game.textures.SpellEffects[kind].offsets;
  // The limit is the size of the offset table and not the frame count, so a table shorter than the
  // animation gives a default offset and no read past its end.
  if (frame < 1 || frame >= static_cast<int>(offsets.size())) return SpriteOffset{};
  return offsets[frame];
}

// Loading frames does not touch this table: LoadHeroBodyFrame changes only the pictures, so a
// change of form needs this call too, or the new pictures are placed with the old offsets.
void LoadBodyOffsets(Game& game, int body_form) {
  game.textures.BodyOffset = ReadSpriteOffsets(game.Path("\\date\\Rpg\\" + Num(body_form) + ".zb"), kHeroFrames);
}

// The counterpart for the weapon; it has to follow the weapon form in the same way.
void LoadWeaponOffsets(Game& game, int weapon_form) {
  game.textures.WeaponOffset = ReadSpriteOffsets(game.Path("\\date\\Weapon\\" + Num(weapon_form) + ".zb"), kHeroFrames);
}

}  // namespace realm
