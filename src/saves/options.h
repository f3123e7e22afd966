#pragma once
// The eight option flags and the kept ninth value.
namespace realm {

// Filled in by the options work.
struct Options {};

}  // namespace realm
