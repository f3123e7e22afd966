// The version line shown on the main-menu screen.
namespace core {
const char* RealmVersion() { return "realmgame 0.1"; }
}  // namespace core
