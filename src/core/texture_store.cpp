/*
 * Releases and looks up the images kept in a TextureStore. Two-dimensional families lie in flat
 * vectors with a spare row and column, so 1-based numbers index directly, and the lookups turn a
 * pair out of range into -1 or an absent offset. The discards share small helpers that hand a held
 * id back to Gfx and then reset the slot, loaded mark included, which lets the picture be loaded
 * again. DiscardAllTextures runs the narrower discards first and then frees what they leave.
 */
#include "core/texture_store.h"

namespace realm {

namespace {

constexpr int kScreenEffectFrames[kScreenEffectKinds + 1] = {0, 8, 6, 4, 8, 7, 8, 8, 8, 6, 7};
// Kind 10 is the blizzard's three flake pictures; kinds without a set have 0.
constexpr int kSpellEffectFrames[kSpellEffectKinds + 1] = {0, 0, 48, 48, 32, 10, 0, 6, 10, 6, 3,
                                                           8, 8, 12, 0,  12, 0,  0, 0, 0,  0, 0};

// A slot that is marked loaded but holds no texture is reset too, so a failed load gets another
// try after a discard.
void Release(platform::Gfx& gfx, TextureSlot& slot) {
  if (slot.id != platform::TextureId::None) gfx.ReleaseTexture(slot.id);
  slot = TextureSlot{};
}

template <typename Container>
void ReleaseAll(platform::Gfx& gfx, Container& slots) {
  for (auto& s : slots) Release(gfx, s);
}

template <typename Map>
void ReleaseMap(platform::Gfx& gfx, Map& map) {
  for (auto& [key, slot] : map) Release(gfx, slot);
  map.clear();
}

// The reset empties both vectors as well, so no frame may be indexed until the effect is loaded
// again.
void ReleaseEffects(platform::Gfx& gfx, EffectFrames& effect) {
  ReleaseAll(gfx, effect.frames);
  effect = EffectFrames{};
}

void ReleaseSurface(platform::Gfx& gfx, platform::SurfaceId& id) {
  if (id != platform::SurfaceId::None) gfx.ReleaseSurface(id);
  id = platform::SurfaceId::None;
}

}  // namespace

int ScreenEffectFrameCount(int kind) { return kind >= 1 && kind <= kScreenEffectKinds ? kScreenEffectFrames[kind] : 0; }

int SpellEffectFrameCount(int kind) { return kind >= 1 && kind <= kSpellEffectKinds ? kSpellEffectFrames[kind] : 0; }

TextureStore::TextureStore()
    : NpcImages(static_cast<size_t>(kNpcImages + 1) * (kNpcFrames + 1)),
      MonsterImages(static_cast<size_t>(kMonsterPictures + 1) * (kMonsterFrames + 1)),
      BodyOffset(kHeroFrames + 1),
      HeadOffset(kHeroFrames + 1),
      WeaponOffset(kHeroFrames + 1),
      NpcOffsets(NpcImages.size()),
      MonsterOffsets(MonsterImages.size()) {}

// Rows are 13 wide: image 2, frame 3 gives 2 * 13 + 3 = 29. The largest pair, 53 and 12, gives
// 701, the last of the 54 * 13 = 702 elements.
int NpcIndex(int image, int frame) {
  if (image < 1 || image > kNpcImages || frame < 1 || frame > kNpcFrames) return -1;
  return image * (kNpcFrames + 1) + frame;
}

// Rows are 209 wide: picture 2, frame 5 gives 423.
int MonsterIndex(int picture, int frame) {
  if (picture < 1 || picture > kMonsterPictures || frame < 1 || frame > kMonsterFrames) return -1;
  return picture * (kMonsterFrames + 1) + frame;
}

SpriteOffset NpcOffset(const TextureStore& store, int frame, int image) {
  const int i = NpcIndex(image, frame);
  return i < 0 ? SpriteOffset{} : store.NpcOffsets[i];
}

SpriteOffset MonsterOffset(const TextureStore& store, int frame, int picture) {
  const int i = MonsterIndex(picture, frame);
  return i < 0 ? SpriteOffset{} : store.MonsterOffsets[i];
}

SpriteOffset HeroOffset(const std::vector<SpriteOffset>& table, int frame) {
  // The upper bound is the table's own size, so an empty or short table gives an absent offset
  // instead of a read past its end.
  if (frame < 1 || frame >= static_cast<int>(table.size())) return SpriteOffset{};
  return table[frame];
}

void DiscardMonsterImages(TextureStore& store, platform::Gfx& gfx) {
  ReleaseAll(gfx, store.MonsterImages);
  store.MonsterTextureCount = 0;
}

void DiscardMainMapTextures(TextureStore& store, platform::Gfx& gfx) {
  // These slots hold surfaces, which go back through ReleaseSurface, so ReleaseMap cannot serve
  // here.
  for (auto& [tile, slot] : store.FloorTiles) {
    if (slot.id != platform::SurfaceId::None) gfx.ReleaseSurface(slot.id);
  }
  store.FloorTiles.clear();
  for (auto& pack : store.Objects) ReleaseMap(gfx, pack);
  ReleaseAll(gfx, store.NpcImages);
  DiscardMonsterImages(store, gfx);
  for (auto& effect : store.ScreenEffects) ReleaseEffects(gfx, effect);
  for (auto& effect : store.DeathEffects) ReleaseEffects(gfx, effect);
}

void DiscardHeroBody(TextureStore& store, platform::Gfx& gfx) {
  ReleaseAll(gfx, store.HeroBody);
  // -1 goes with the emptied frames: they belong to no form now.
  store.BodyTexturesForm = -1;
}

void DiscardWeapon(TextureStore& store, platform::Gfx& gfx) {
  ReleaseAll(gfx, store.Weapon);
  store.WeaponTexturesForm = -1;
}

void DiscardAllTextures(TextureStore& store, platform::Gfx& gfx) {
  DiscardMainMapTextures(store, gfx);
  DiscardHeroBody(store, gfx);
  DiscardWeapon(store, gfx);
  ReleaseMap(gfx, store.ItemIcons);
  for (auto& effect : store.SpellEffects) ReleaseEffects(gfx, effect);
  ReleaseAll(gfx, store.HeadLayer);
  ReleaseAll(gfx, store.Digits);
  ReleaseAll(gfx, store.Interface);
  Release(gfx, store.SetGlowImage);
  Release(gfx, store.SummonMark);
  Release(gfx, store.ScreenOverlay);
  ReleaseSurface(gfx, store.MenuSmall);
  ReleaseSurface(gfx, store.MenuLarge);
  ReleaseSurface(gfx, store.FloorBuffer);
  ReleaseSurface(gfx, store.Screen);
  store.DeviceStarted = false;
}

}  // namespace realm
