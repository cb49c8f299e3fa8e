/*
 * Turns the soundtrack's JSON text into a SoundtrackManifest, refusing it at the first fault with
 * a SoundtrackError that names the file and, where there is one, the field. The clip list is read
 * first, because every later section may only name clips found in it. Each such reference is also
 * recorded, so that a last pass can refuse clips nothing refers to. The functions at the end read
 * the text from disk and choose the folder to use.
 */
#include "content/audio/soundtrack_manifest.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Builds one manifest, section by section, into its own members. Read moves the result out, so a
// reader serves for a single text.
class ManifestReader {
public:
    explicit ManifestReader(std::string fileName) : file(std::move(fileName)) {}

    SoundtrackManifest Read(const std::string& text) {
        // With exceptions turned off, broken text gives a discarded value, which becomes a
        // SoundtrackError like any other fault.
        const json root = json::parse(text, nullptr, false);
        if (root.is_discarded()) Fail("", "is not valid JSON");
        Only(root, "", {"clips", "music", "sounds", "sceneSounds"});
        // The order matters: Clip looks names up in clipNames, which ReadClips fills, and
        // RefuseUnused needs the references gathered by the other three.
        ReadClips(Field(root, "", "clips"));
        ReadMusic(Field(root, "", "music"));
        ReadSounds(Field(root, "", "sounds"));
        ReadSceneSounds(Field(root, "", "sceneSounds"));
        RefuseUnused();
        return std::move(manifest);
    }

private:
    // Joins file, field and problem, as in "soundtrack.json: music.bass: missing". An empty field,
    // used for faults of the whole document, drops the middle part.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw SoundtrackError(file + (field.empty() ? "" : ": " + field) + ": " + problem);
    }

    // Returns a reference into the parsed document, so it holds only while Read's root is alive.
    // Being required, a field that may be empty must still be present.
    const json& Field(const json& object, const std::string& where, const std::string& key) const {
        const std::string field = where.empty() ? key : where + "." + key;
        if (!object.is_object()) Fail(where, "expected an object");
        const auto found = object.find(key);
        if (found == object.end()) Fail(field, "missing");
        return *found;
    }

    void Only(const json& object, const std::string& where, std::initializer_list<std::string> allowed) const {
        if (!object.is_object()) Fail(where, "expected an object");
        for (const auto& item : object.items()) {
            if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end()) {
                Fail(where.empty() ? item.key() : where + "." + item.key(), "unknown field");
            }
        }
    }

    void ReadClips(const json& clips) {
        if (!clips.is_object() || clips.empty()) Fail("clips", "expected an object naming at least one clip");
        for (const auto& item : clips.items()) {
            const std::string field = "clips." + item.key();
            // The name becomes part of a file name when the clip is loaded. The empty key needs
            // its own test, since all_of is true for an empty range.
            if (item.key().empty() || !std::all_of(item.key().begin(), item.key().end(), [](char c) {
                    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
                })) {
                Fail(field, "a clip name is lower-case letters, digits and _");
            }
            if (!item.value().is_string()) Fail(field, "expected the path of the clip's source");
            // Only the ending of the source path is checked; the path itself is not kept in the
            // manifest.
            const std::string source = item.value().get<std::string>();
            if (!source.ends_with(".score") && !source.ends_with(".sfx")) Fail(field, "expected a .score or .sfx source");
            manifest.clipNames.push_back(item.key());
        }
    }

    // Resolves one reference to a listed clip. Every section goes through here, which is what
    // makes `used` complete by the time RefuseUnused runs.
    std::string Clip(const json& value, const std::string& field) {
        if (!value.is_string()) Fail(field, "expected a clip name");
        const std::string name = value.get<std::string>();
        if (std::find(manifest.clipNames.begin(), manifest.clipNames.end(), name) == manifest.clipNames.end()) {
            Fail(field, "\"" + name + "\" is not listed in clips");
        }
        used.insert(name);
        return name;
    }

    // Reads a list of any length from `minimum` up; a minimum of 0 accepts an empty list. Faults
    // in an entry are reported with its index, such as "music.bass[1]".
    std::vector<std::string> Clips(const json& value, const std::string& field, size_t minimum) {
        if (!value.is_array() || value.size() < minimum) {
            Fail(field, "expected a list of at least " + std::to_string(minimum) + " clip names");
        }
        std::vector<std::string> names;
        for (size_t i = 0; i < value.size(); ++i) {
            names.push_back(Clip(value[i], field + "[" + std::to_string(i) + "]"));
        }
        return names;
    }

    // For lists whose positions have fixed meanings: both a shorter and a longer list are refused.
    template <size_t N>
    std::array<std::string, N> ClipArray(const json& value, const std::string& field) {
        if (!value.is_array() || value.size() != N) Fail(field, "expected exactly " + std::to_string(N) + " clip names");
        std::array<std::string, N> names;
        for (size_t i = 0; i < N; ++i) names[i] = Clip(value[i], field + "[" + std::to_string(i) + "]");
        return names;
    }

    // The index counts from 0 and the name from 1, padded to two digits: 0 gives challengeMusic01,
    // 8 gives challengeMusic09 and 9 gives challengeMusic10.
    static std::string ChallengeField(size_t index) {
        std::ostringstream name;
        name << "challengeMusic" << (index < 9 ? "0" : "") << index + 1;
        return name.str();
    }

    void ReadMusic(const json& music) {
        std::vector<std::string> fields{"starter", "bass", "addon_major", "extra", "addon_minor", "special", "menu_Tracks"};
        // The challenge names are generated from the array's size, so this list and the loop that
        // reads them below stay in step.
        for (size_t i = 0; i < manifest.challengeMusic.size(); ++i) fields.push_back(ChallengeField(i));
        if (!music.is_object()) Fail("music", "expected an object");
        for (const auto& item : music.items()) {
            if (std::find(fields.begin(), fields.end(), item.key()) == fields.end()) Fail("music." + item.key(), "unknown field");
        }
        manifest.starter = Clips(Field(music, "music", "starter"), "music.starter", 1);
        manifest.bass = Clips(Field(music, "music", "bass"), "music.bass", 1);
        manifest.addon_major = Clips(Field(music, "music", "addon_major"), "music.addon_major", 1);
        manifest.extra = Clips(Field(music, "music", "extra"), "music.extra", 0);
        manifest.addon_minor = Clips(Field(music, "music", "addon_minor"), "music.addon_minor", 0);
        manifest.special = ClipArray<3>(Field(music, "music", "special"), "music.special");
        manifest.menu_Tracks = ClipArray<8>(Field(music, "music", "menu_Tracks"), "music.menu_Tracks");
        // Runs once the pools, special and menu_Tracks are filled, as it compares them all. The
        // challenge lists come after it because they may only draw on the survival layers.
        CheckSurvivalLayers();
        const std::vector<std::string> survival = manifest.SurvivalLayers();
        for (size_t i = 0; i < manifest.challengeMusic.size(); ++i) {
            const std::string field = "music." + ChallengeField(i);
            manifest.challengeMusic[i] = Clips(Field(music, "music", ChallengeField(i)), field, 1);
            for (size_t j = 0; j < manifest.challengeMusic[i].size(); ++j) {
                const std::string& name = manifest.challengeMusic[i][j];
                if (std::find(survival.begin(), survival.end(), name) == survival.end()) {
                    // The director's pitch, pause and stops act on the survival layers only.
                    Fail(field + "[" + std::to_string(j) + "]", "\"" + name + "\" is not a survival layer");
                }
            }
        }
    }

    // Accepts just these two spellings: "bass_major" and "bassMajor" match, "MAJOR" does not.
    static bool NamesMajor(const std::string& name) {
        return name.find("major") != std::string::npos || name.find("Major") != std::string::npos;
    }

    void CheckSurvivalLayers() const {
        std::set<std::string> seen;
        for (const std::string& name : manifest.SurvivalLayers()) {
            // The insertion fails for a name already seen, so a repeat within a single pool is
            // refused as well as one shared by two.
            if (!seen.insert(name).second) Fail("music", "\"" + name + "\" is in more than one survival pool");
        }
        // The swap finds the major layers by name: a major add-on must say so, and nothing else may.
        for (const std::string& name : manifest.addon_major) {
            if (!NamesMajor(name)) Fail("music.addon_major", "\"" + name + "\" does not contain \"major\"");
        }
        for (const std::string& name : manifest.SurvivalLayers()) {
            const bool isMajor = std::find(manifest.addon_major.begin(), manifest.addon_major.end(), name) !=
                                 manifest.addon_major.end();
            if (!isMajor && NamesMajor(name)) Fail("music", "\"" + name + "\" contains \"major\" but is no major add-on");
        }
        // By now `seen` holds all survival layers, special included, so this keeps the menu's
        // clips apart from the round's.
        for (const std::string& name : manifest.menu_Tracks) {
            if (seen.contains(name)) Fail("music.menu_Tracks", "\"" + name + "\" is also a survival layer");
        }
    }

    void ReadSounds(const json& sounds) {
        if (!sounds.is_object()) Fail("sounds", "expected an object");
        // Gathers the expected names while reading, so the last loop can refuse the rest. A
        // missing field is therefore reported before an unknown one.
        std::set<std::string> known;
        for (const char* field : kSoundListFields) {
            known.insert(field);
            manifest.sounds[field] = Clips(Field(sounds, "sounds", field), std::string("sounds.") + field, 1);
        }
        for (const char* field : kSoundClipFields) {
            known.insert(field);
            // Stored as a list of one, so that readers of the map treat both kinds of field alike.
            manifest.sounds[field] = {Clip(Field(sounds, "sounds", field), std::string("sounds.") + field)};
        }
        for (const auto& item : sounds.items()) {
            if (!known.contains(item.key())) Fail("sounds." + item.key(), "unknown field");
        }
    }

    // The keys are free, so no unknown field is possible here, and an empty object is accepted.
    // Only the clip names are checked.
    void ReadSceneSounds(const json& sceneSounds) {
        if (!sceneSounds.is_object()) Fail("sceneSounds", "expected an object of scene object names and clips");
        for (const auto& item : sceneSounds.items()) {
            manifest.sceneSounds[item.key()] = Clip(item.value(), "sceneSounds." + item.key());
        }
    }

    // Catches a clip left in the list after its last reference went. Being named in any section
    // counts as being played.
    void RefuseUnused() const {
        for (const std::string& name : manifest.clipNames) {
            if (!used.contains(name)) Fail("clips." + name, "is listed but nothing plays it");
        }
    }

    std::string file;
    SoundtrackManifest manifest;
    std::set<std::string> used;
};

// The error_code overload makes a path that is absent or can't be examined count as no folder
// instead of throwing.
bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

}  // namespace

// Rebuilds the list on each call. Pools of 2, 1, 1, 0 and 0 clips give 4 layers, and the three of
// special make 7.
std::vector<std::string> SoundtrackManifest::SurvivalLayers() const {
    std::vector<std::string> layers;
    for (const auto* pool : {&starter, &bass, &addon_major, &extra, &addon_minor}) {
        layers.insert(layers.end(), pool->begin(), pool->end());
    }
    layers.insert(layers.end(), special.begin(), special.end());
    return layers;
}

SoundtrackManifest ParseSoundtrackManifest(const std::string& text, const std::string& fileName) {
    return ManifestReader(fileName).Read(text);
}

// Reads the whole file before parsing; its path, as given, opens every error message.
SoundtrackManifest ReadSoundtrackManifest(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw SoundtrackError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseSoundtrackManifest(text.str(), file.string());
}

std::filesystem::path FindSoundtrackFolder(const std::filesystem::path& executablePath,
                                           const std::filesystem::path& override) {
    // Returned without checking that it exists, so a mistyped override fails when its manifest is
    // read rather than silently falling back to another folder.
    if (!override.empty()) return override;
    const fs::path executableFolder = executablePath.parent_path();
    for (const fs::path& installed :
         {executableFolder / ".." / "share" / "fwump" / "audio", executableFolder / "data" / "audio"}) {
        // The first existing folder wins. Normalizing removes the "..", so bin/../share becomes
        // share.
        if (IsFolder(installed)) return installed.lexically_normal();
    }
    // The last resort is not checked either; if it is absent, reading the manifest reports it.
    return fs::path(FWUMP_AUDIO_DIR);
}
