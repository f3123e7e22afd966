#pragma once
// Loaded images of every family with their loaded marks, the sprite offset tables, and the
// fixed drawing objects (game screen, floor buffer).
//
// A mark is set once a load was attempted. A piece whose file, record or image is missing or
// cannot be decoded keeps the mark with no texture: it draws nothing and is not read again
// until its family is discarded.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gfx.h"
#include "core/sprite_offset.h"

namespace realm {

// One lazily loaded texture.
struct TextureSlot {
  platform::TextureId id = platform::TextureId::None;
  bool loaded = false;
};

// One lazily loaded image surface (floor tiles).
struct SurfaceSlot {
  platform::SurfaceId id = platform::SurfaceId::None;
  bool loaded = false;
};

inline constexpr int kGameScreenWidth = 720;
inline constexpr int kGameScreenHeight = 448;
inline constexpr int kFloorBufferWidth = 912;   // 19 cells
inline constexpr int kFloorBufferHeight = 576;  // 18 cells
inline constexpr int kNpcImages = 53;
inline constexpr int kNpcFrames = 12;
inline constexpr int kMonsterPictures = 119;
inline constexpr int kMonsterFrames = 208;
inline constexpr int kHeroFrames = 280;
inline constexpr int kDigitImages = 11;  // 0..9 and 10 = the word MISS
inline constexpr int kScreenEffectKinds = 10;
inline constexpr int kSpellEffectKinds = 21;
inline constexpr int kDeathEffects = 3;
inline constexpr int kDeathEffectFrames = 8;
// Above this many monster images, a texture shortage discards them instead of giving up.
inline constexpr int kMonsterTextureFlushAt = 300;

// Frames of screen effect `kind` (1..10); 0 outside.
int ScreenEffectFrameCount(int kind);
// Frames of spell effect `kind` (1..21); 0 for kinds that have no frame set.
int SpellEffectFrameCount(int kind);

// The frames of one effect kind, loaded together.
struct EffectFrames {
  std::vector<TextureSlot> frames;    // [1..count]; [0] unused
  std::vector<SpriteOffset> offsets;  // spell effects: [1..count]; empty otherwise
  bool loaded = false;
};

struct TextureStore {
  TextureStore();

  // --- fixed objects (StartRenderDevice) ----------------------------------------------------
  bool DeviceStarted = false;
  // The game screen: every frame and full-screen picture is drawn here, 720 x 448.
  platform::SurfaceId Screen = platform::SurfaceId::None;
  // Off-screen floor composition, 912 x 576, never cleared between frames.
  platform::SurfaceId FloorBuffer = platform::SurfaceId::None;
  // What the floor pass last drew into the buffer (see draw_frame.cpp): the same draws again
  // would leave it as it is, so they are skipped.
  std::vector<uint32_t> FloorDrawn;
  // First field of "\DisplayMemory.cfg": 1 high, 2 low; 0 when missing. Nothing depends on it.
  uint8_t DisplayMemoryMode = 0;
  // Set once the texture failure message was shown; later failures stay silent.
  bool TextureFailureShown = false;
  // Game paths of picture and pack files found missing or unreadable, each reported once.
  std::set<std::string> MissingFilesReported;

  // --- lazily loaded families ---------------------------------------------------------------
  std::unordered_map<long long, SurfaceSlot> FloorTiles;              // by tile number
  std::array<std::unordered_map<long long, TextureSlot>, 5> Objects;  // [pack 1..4][image]
  std::vector<TextureSlot> NpcImages;                                 // (image 1..53, frame 1..12), see NpcIndex
  std::vector<TextureSlot> MonsterImages;               // (picture 1..119, frame 1..208), see MonsterIndex
  int MonsterTextureCount = 0;                          // monster images loaded since the last discard
  std::array<TextureSlot, kHeroFrames + 1> HeroBody{};  // frames of BodyTexturesForm
  int BodyTexturesForm = -1;                            // form the body frames came from
  std::array<TextureSlot, kHeroFrames + 1> Weapon{};    // frames of WeaponTexturesForm
  int WeaponTexturesForm = -1;
  std::unordered_map<long long, TextureSlot> ItemIcons;            // by icon number
  std::array<EffectFrames, kScreenEffectKinds + 1> ScreenEffects;  // [kind 1..10]
  std::array<EffectFrames, kSpellEffectKinds + 1> SpellEffects;    // [kind 1..21]
  std::array<EffectFrames, kDeathEffects + 1> DeathEffects;        // [n 1..3]

  // --- loaded by the main-menu screen, kept until shutdown ------------------------------------
  std::array<TextureSlot, kHeroFrames + 1> HeadLayer{};
  std::array<TextureSlot, kDigitImages> Digits{};
  std::array<TextureSlot, 16> Interface{};                    // records 9..15 of "\date\game"
  platform::SurfaceId MenuSmall = platform::SurfaceId::None;  // record 8, 180 x 40
  platform::SurfaceId MenuLarge = platform::SurfaceId::None;  // record 7, 190 x 190
  TextureSlot SetGlowImage;                                   // "\date\Mgc\Tz.tga"
  TextureSlot SummonMark;                                     // "\date\Mgc\Sp.bmp"
  TextureSlot ScreenOverlay;                                  // "\date\Mgc\Lj.bmp"

  // --- sprite offset tables ---------------------------------------------------------------
  std::vector<SpriteOffset> BodyOffset;      // [frame 1..280] of the current BodyForm
  std::vector<SpriteOffset> HeadOffset;      // [frame 1..280]
  std::vector<SpriteOffset> WeaponOffset;    // [frame 1..280] of the current WeaponForm
  std::vector<SpriteOffset> NpcOffsets;      // (image, frame), see NpcIndex
  std::vector<SpriteOffset> MonsterOffsets;  // (picture, frame), see MonsterIndex
};

// Index into NpcImages / NpcOffsets; -1 when image or frame is out of range.
int NpcIndex(int image, int frame);
// Index into MonsterImages / MonsterOffsets; -1 when picture or frame is out of range.
int MonsterIndex(int picture, int frame);

// Offset of an NPC / monster frame; an absent offset when out of range.
SpriteOffset NpcOffset(const TextureStore& store, int frame, int image);
SpriteOffset MonsterOffset(const TextureStore& store, int frame, int picture);
// Offset of hero frame 1..280 in a table; absent when out of range.
SpriteOffset HeroOffset(const std::vector<SpriteOffset>& table, int frame);

// --- discards (release the textures and clear their marks) ----------------------------------
// Floor tiles, objects, NPC images, monster images, screen and death effects: each main-map load.
void DiscardMainMapTextures(TextureStore& store, platform::Gfx& gfx);
// Monster images only; MonsterTextureCount becomes 0.
void DiscardMonsterImages(TextureStore& store, platform::Gfx& gfx);
// The hero body frames (BodyForm changed).
void DiscardHeroBody(TextureStore& store, platform::Gfx& gfx);
// The weapon frames (WeaponForm changed).
void DiscardWeapon(TextureStore& store, platform::Gfx& gfx);
// Every texture and image surface of the store, the fixed ones included (shutdown).
void DiscardAllTextures(TextureStore& store, platform::Gfx& gfx);

}  // namespace realm
