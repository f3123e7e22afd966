#pragma once
// Loading textures and image surfaces from the game's files and packs into the texture store.
//
// Pack paths are game paths without extension ("\date\floor" names "\date\floor.dat" and
// "\date\floor.Mxx"). Images are decoded by the game's own decoder (BMP, TGA), so a picture
// that cannot be decoded is told apart from a texture that cannot be created: the first draws
// nothing, the second is a texture shortage (LoadPackedTexture).
#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx.h"
#include "render/sprite_offsets.h"

namespace realm {

struct Game;

// The bytes of image `record` of the pack with game path `pack`; nullopt when anything is missing
// (a pack file that is missing or unreadable is reported with ReportMissingFile).
std::optional<std::string> ReadGamePackRecord(Game& game, std::string_view pack, int record);

// Tells once per file that a picture or pack file the game asked for is missing or cannot be
// read: the full path to the log, the game path as a red screen message.
void ReportMissingFile(Game& game, std::string_view game_path);

// A texture from encoded image bytes, black transparent, with the shortage rule: tried twice;
// then, with more than 300 monster images loaded, those are discarded and it starts again;
// otherwise the texture failure message is shown and the program shuts down. None when the
// bytes cannot be decoded or after a shutdown.
platform::TextureId CreateGameTexture(Game& game, std::string_view encoded);
// A texture from an image file (game path); None when missing or undecodable.
platform::TextureId LoadTextureFile(Game& game, std::string_view path);
// A texture from image `record` of a pack; None when missing or undecodable.
platform::TextureId LoadPackedTexture(Game& game, std::string_view pack, int record);
// Fills an existing image surface from image `record` of a pack, scaled to the surface.
// False (surface unchanged) when missing or undecodable.
bool LoadPackedSurface(Game& game, platform::SurfaceId surface, std::string_view pack, int record);
// Shows the texture failure message (OK) once.
void ShowTextureFailure(Game& game);

// --- the lazily loaded families (each sets its loaded mark, even when nothing was found) ------
// Floor tile `n` from "\date\floor": a 48 x 32 image surface.
void LoadFloorTile(Game& game, long long n);
// Image `n` of object pack "\date\fj\" + pack; a pack outside 1..4 does nothing.
void LoadObjectImage(Game& game, int pack, long long n);
// Frame 1..12 of NPC image 1..53; out of range does nothing.
void LoadNpcImage(Game& game, int image, int frame);
// Frame 1..208 of monster picture 1..119; counts towards MonsterTextureCount when created.
void LoadMonsterImage(Game& game, int picture, int frame);
// Hero body / weapon frame 1..280 of the given form; frames of another form are discarded first.
void LoadHeroBodyFrame(Game& game, int body_form, int frame);
void LoadWeaponFrame(Game& game, int weapon_form, int frame);
// Item icon "\Date\Item\" + n + ".bmp".
void LoadItemIcon(Game& game, long long n);
// The 8 frames of death effect 1..3.
void LoadDeathEffect(Game& game, int n);
// All frames of screen effect kind 1..10.
void LoadScreenEffect(Game& game, int kind);
// All frames and offsets of a spell effect kind (those with a frame set).
void LoadSpellEffect(Game& game, int kind);

// --- getters that load on first use; None when the piece is missing -------------------------
platform::SurfaceId FloorTileSurface(Game& game, long long n);
platform::TextureId ObjectTexture(Game& game, int pack, long long n);
platform::TextureId NpcTexture(Game& game, int image, int frame);
platform::TextureId MonsterTexture(Game& game, int picture, int frame);
platform::TextureId HeroBodyTexture(Game& game, int body_form, int frame);
platform::TextureId WeaponTexture(Game& game, int weapon_form, int frame);
platform::TextureId HeadTexture(const Game& game, int frame);
platform::TextureId ItemIconTexture(Game& game, long long n);
// Frame of a death effect / screen effect / spell effect; None out of range.
platform::TextureId DeathEffectTexture(Game& game, int n, int frame);
platform::TextureId ScreenEffectTexture(Game& game, int kind, int frame);
platform::TextureId SpellEffectTexture(Game& game, int kind, int frame);
// Offset of a spell effect frame (from the kind's "xy.txt"); absent when missing.
SpriteOffset SpellEffectOffset(Game& game, int kind, int frame);

// --- offset tables --------------------------------------------------------------------------
// Reads "\date\Rpg\" + form + ".zb" into BodyOffset (the old table is dropped first).
void LoadBodyOffsets(Game& game, int body_form);
// Reads "\date\Weapon\" + form + ".zb" into WeaponOffset.
void LoadWeaponOffsets(Game& game, int weapon_form);

}  // namespace realm
