#pragma once
// The spirit shape: a spirit item turns the hero into a monster form for about 900 frames.
namespace realm {

struct Game;
struct CellEffect;

// The visit of a kind-8 cell effect at count 12, its Param being the spirit number 1..7.
// A hero with McMax > 0 takes the shape: the whole record is kept as the shape backup, Mc and
// McMax become 0, the fight values become the spirit's, and the body form becomes
// 100 + spirit. Otherwise the shape ends: the fight values Dc..zd and DcSpeed come back
// from the backup and Param becomes 0, which frees the entry later. Other Params do nothing.
void SpiritShapeVisit(Game& game, CellEffect& effect);

}  // namespace realm
