/*
 * Boils the level data that one round meets down to a short hash, so that a stored run can be
 * matched to the data it was made with. LevelDigest reads the track file, gathers the text of all
 * pieces by name, strings together those the round uses in their order and hashes the result. All
 * reading goes through a LevelFileSource, which LevelFilesOnDisk provides for a folder.
 */
#include "level_digest.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/levels/level_loader.h"

namespace {

using nlohmann::json;

// The loader refuses anything larger in all.
constexpr std::size_t kMostBytes = 8 << 20;

json ReadJson(const LevelFileSource& files, const std::filesystem::path& relative) {
    const LevelFileText file = files(relative, kMostBytes);
    if (!file.problem.empty()) throw std::runtime_error(relative.string() + ": " + file.problem);
    return json::parse(file.text);
}

// Pads to two digits, as the keys in the track file are written: challenge 3 gives "challenge_03".
std::string Numbered(const char* list, int number) {
    char name[32];
    std::snprintf(name, sizeof name, "%s_%02d", list, number);
    return name;
}

// Piece names in the order the round meets them; survival's pools follow one another.
std::vector<std::string> PieceOrder(const json& track, const app::StartRequest& start) {
    std::vector<std::string> names{track.at("startingPiece").get<std::string>()};
    std::vector<std::string> lists;
    if (start.mode == RoundMode::Challenge) {
        lists.push_back(Numbered("challenge", start.challenge));
    } else {
        for (int pool = 1; pool <= kSurvivalPools; ++pool) lists.push_back(Numbered("arcade_pool", pool));
    }
    for (const std::string& list : lists) {
        for (const json& name : track.at(list)) names.push_back(name.get<std::string>());
    }
    if (start.mode == RoundMode::Challenge) names.push_back(track.at("finishPiece").get<std::string>());
    return names;
}

// Each piece as one line of JSON with its keys sorted, so that layout and key order do not count.
std::map<std::string, std::string> PieceTexts(const LevelFileSource& files, const json& track) {
    std::map<std::string, std::string> texts;
    for (const json& file : track.at("pieceFiles")) {
        const json pieceFile = ReadJson(files, file.get<std::string>());
        // Taken by value, since the drawings are erased from the copy before it becomes text.
        for (json piece : pieceFile.at("pieces")) {
            piece.erase("decorations");
            // The name is the key, so if two files hold a piece of the same name, the later one
            // counts.
            texts[piece.at("name").get<std::string>()] = piece.dump();
        }
    }
    return texts;
}

// FNV-1a, 64 bits: a change anywhere changes it, and that is all a digest of our own data needs.
uint64_t Fnv1a(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    // The bytes must be unsigned: a negative char would be widened with ones and change the upper
    // bits too. The product wraps at 64 bits, as the hash intends.
    for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

}  // namespace

std::string LevelDigest(const LevelFileSource& files, const app::StartRequest& start) {
    const json track = ReadJson(files, kTrackFileName);
    const std::map<std::string, std::string> pieces = PieceTexts(files, track);
    std::string text;
    // The name and the line end keep neighbouring pieces apart, and the order counts as well. A
    // name that no piece file holds makes at() throw.
    for (const std::string& name : PieceOrder(track, start)) text += name + " " + pieces.at(name) + "\n";
    // Sixteen hex digits, with leading zeros kept, and the closing null.
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(Fnv1a(text)));
    return digest;
}

LevelFileSource LevelFilesOnDisk(const std::filesystem::path& folder) {
    // The folder is captured by value, because the returned function outlives the argument.
    return [folder](const std::filesystem::path& relative, std::size_t mostBytes) -> LevelFileText {
        std::ifstream in(folder / relative, std::ios::binary);
        if (!in) return {{}, "missing or unreadable file"};
        std::string text;
        char chunk[1 << 16];
        // The last chunk is usually short: read() then fails, but gcount() still tells how much
        // arrived. Reading stops once the text is longer than mostBytes, so an oversized file
        // comes back cut, at most one chunk over the limit.
        while (text.size() <= mostBytes && (in.read(chunk, sizeof chunk) || in.gcount() > 0)) {
            text.append(chunk, static_cast<std::size_t>(in.gcount()));
        }
        // Reaching the end of the file does not set this, so only a real read error ends here.
        if (in.bad()) return {{}, "unreadable file"};
        return {std::move(text), {}};
    };
}
