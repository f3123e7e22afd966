#pragma once
// Crafting database files as a tool outside the game would: plain SQL with the engine's own
// defaults (views, triggers and every statement allowed), for tests of files the game must refuse.
#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

// Runs `sql` on the database file; the engine's error text, empty on success.
std::string RunRawSql(const std::filesystem::path& file, std::string_view sql);

// The same on a file kept wrapped (a save, the monster database): unwrapped beside it, changed,
// wrapped again in its place.
std::string RunRawSqlOnWrapped(const std::filesystem::path& file, std::string_view sql);

}  // namespace testsupport
