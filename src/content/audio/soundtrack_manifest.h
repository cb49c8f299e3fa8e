#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// Broken soundtrack data; the message names the file, the field and the fault.
class SoundtrackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Which clip plays which part, as data/music/soundtrack.json says. Clip names are
// the names the game asks for; each is the file <name>.wav beside the manifest.
struct SoundtrackManifest {
    std::vector<std::string> clipNames;  // every clip, in the manifest's order

    // The music director's pools and lists, by the director's own field names.
    std::vector<std::string> starter, bass, addon_major, extra, addon_minor;
    std::array<std::string, 3> special;       // best score, then character 12's pair
    std::array<std::string, 8> menu_Tracks;   // 0-2 first menu layer, 3-5 second, 6-7 third
    std::array<std::vector<std::string>, 12> challengeMusic;  // [0] is challengeMusic01

    // The sound-effect player's clips by its field names; single clips are lists of one.
    std::map<std::string, std::vector<std::string>> sounds;
    // Looping or one-shot sounds carried by scene objects, by the object's name.
    std::map<std::string, std::string> sceneSounds;

    // Every layer the director counts as a survival layer, in its order
    // (starter, bass, addon_major, extra, addon_minor, special).
    std::vector<std::string> SurvivalLayers() const;
};

// The sound-effect player's fields that hold several clips; every other one holds one.
inline constexpr std::array<const char*, 2> kSoundListFields{"menuMove", "enemySmash"};
inline constexpr std::array<const char*, 11> kSoundClipFields{
    "menuSelect", "negativeSound", "buzz", "pop", "playerFail", "playerBoost",
    "enemy01_bump", "best_HighScore", "best_LastRound", "powerUp_Explode", "powerUp_Bomb_Explode"};

// The manifest inside a soundtrack folder.
inline constexpr const char* kSoundtrackFileName = "soundtrack.json";

// Reads and checks a manifest; throws SoundtrackError on anything broken.
SoundtrackManifest ReadSoundtrackManifest(const std::filesystem::path& file);
SoundtrackManifest ParseSoundtrackManifest(const std::string& text, const std::string& fileName);

// The rendered clips: `override` when not empty; then an installed folder next to the
// executable; then the build's own output folder.
std::filesystem::path FindSoundtrackFolder(const std::filesystem::path& executablePath,
                                           const std::filesystem::path& override = {});
