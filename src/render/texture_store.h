#pragma once
// Loaded images of every family with their loaded marks.
namespace realm {

// Filled in by the rendering work.
struct TextureStore {};

}  // namespace realm
