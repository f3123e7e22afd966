#pragma once
// The main window's size and Form1's place in it, which panels of several modules lay out by.

namespace realm {

// Logical window size (the black backdrop) and where Form1 sits in it.
inline constexpr int kWindowWidth = 800;
inline constexpr int kWindowHeight = 600;
inline constexpr int kForm1Left = 39;
inline constexpr int kForm1Top = 76;

}  // namespace realm
