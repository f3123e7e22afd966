// Test support: fixture worlds and headless games.
