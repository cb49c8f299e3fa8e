/*
 * Checks that the level loader turns a folder of JSON files into level data, and that bad input
 * makes it throw an error naming the place of the fault. The fixture keeps a valid track and its
 * pieces as JSON in memory; most tests edit these, then write both files and load them. Tests of
 * raw text, odd file types or a missing folder change the disk instead and must not write the
 * track again, which would undo their change. One test builds the loaded pieces in an engine, and
 * the last, outside the fixture, checks where the levels folder is looked for.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "content/levels/level_loader.h"
#include "content/levels/level_piece_builder.h"
#include "engine/core/engine.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::AllOf;
using testing::HasSubstr;

// A small valid track in a temporary folder; each error case breaks one thing in it.
class LevelLoaderTest : public testing::Test {
public:
    LevelLoaderTest() {
        // The running test's name is part of the path, so two tests of this fixture do not share a
        // folder.
        folder = fs::temp_directory_path() / ("fwump_levels_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed leaves its folder behind, as the destructor never ran; stale files
        // in it could change what the loader finds.
        fs::remove_all(folder);
        fs::create_directories(folder / "pieces");
        // Twelve normal pieces and a tall one at index 12 make 13 entries, the fewest this pool
        // may hold. The cases below rely on that: erasing index 12 makes the pool too short, and
        // putting "b" there gives the wrong height.
        json pool08 = json::array();
        for (int i = 0; i < 12; ++i) pool08.push_back("a");
        pool08.push_back("tall");
        // The smallest track that loads, so that one edit is enough to break it. Pool 05 may be
        // empty, pool 01 needs one piece and pool 06 needs two; the cases below cut the last two
        // under their minimum.
        track = {{"pieceFiles", {"pieces/main.json"}},
                 {"startingPiece", "a"},
                 {"firstClimbPiece", "b"},
                 {"finishPiece", "end"},
                 {"arcade_pool_01", {"a"}},
                 {"arcade_pool_02", {"a"}},
                 {"arcade_pool_03", {"b"}},
                 {"arcade_pool_04", {"a", "b"}},
                 {"arcade_pool_05", json::array()},
                 {"arcade_pool_06", {"a", "b"}},
                 {"arcade_pool_07", {"b", "a"}},
                 {"arcade_pool_08", pool08}};
        // Keys are padded to two digits, challenge_01 to challenge_12. Empty challenges load, but
        // the keys are all written here; challenge_03 then gets entries so that order and unknown
        // names can be tested.
        for (int n = 1; n <= 12; ++n) track[n < 10 ? "challenge_0" + std::to_string(n) : "challenge_" + std::to_string(n)] = json::array();
        track["challenge_03"] = {"a", "b"};
        const json wall = {{"shape", "box"}, {"position", {-4, 0}}, {"size", {1, 8}}};
        // The cases reach pieces by their place in this list: 0 is "a", 1 is "b", 2 is "tall" and
        // 3 is "end". Reordering them would break the wrong piece. "tall" has no walls, which the
        // loader accepts.
        pieces = {{"pieces",
                   {{{"name", "a"}, {"height", 8}, {"walls", {wall}}},
                    {{"name", "b"}, {"height", 8}, {"walls", {wall}}},
                    {{"name", "tall"}, {"height", 32}},
                    {{"name", "end"}, {"height", 8}, {"finishLine", {{"size", {7, 0.4}}}}}}}};
    }
    ~LevelLoaderTest() override { fs::remove_all(folder); }

    // Gives a reference into the JSON, so edits through it reach the next WriteTrack. The index
    // must be one of the existing pieces.
    json& Piece(size_t index) { return pieces["pieces"][index]; }

    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the loader opens the file. Existing content is replaced. The parent folder must already
    // exist, as a stream does not create it and a failed open goes unreported here.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(folder / name) << text; }
    void WriteTrack() const {
        Write(kTrackFileName, track.dump(2));
        Write("pieces/main.json", pieces.dump(2));
    }
    // Lets a loader error escape, which fails the calling test; for input that should load.
    LevelData Load() const {
        WriteTrack();
        return LoadLevelData(folder);
    }
    // The message of loading the folder as it stands.
    std::string FolderError() const {
        // Writes nothing first, so files a test has put in place by hand are what gets loaded.
        // Exceptions of other types are not caught and fail the test.
        try {
            LoadLevelData(folder);
        } catch (const LevelDataError& error) {
            return error.what();
        }
        // Stands in for a message when the load succeeds, so a case whose fault is accepted fails
        // its substring checks with this text in the output.
        return "no error";
    }
    // Saves the edited JSON before loading, and so overwrites anything written by hand to the two
    // files; use FolderError for those.
    std::string LoadError() const {
        WriteTrack();
        return FolderError();
    }

    // These are public because the case lambdas reach them through a LevelLoaderTest reference.
    // Each test body belongs to a derived class, which may not use protected members through a
    // reference to its base.
    fs::path folder;
    json track;
    json pieces;
};

TEST_F(LevelLoaderTest, ValidTrackGivesTheRolesInOrder) {
    const LevelData data = Load();
    EXPECT_EQ(data.content.startingPiece, "a");
    EXPECT_EQ(data.content.firstClimbPiece, "b");
    EXPECT_EQ(data.content.finishPiece, "end");
    // Pools and challenges count from 0 here and from 1 in the JSON: pools[6] is arcade_pool_07
    // and challenges[2] is challenge_03. "b" before "a" shows that the listed order is kept, not
    // sorted.
    EXPECT_EQ(data.content.pools[6], (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(data.content.pools[4].empty());
    EXPECT_EQ(data.content.challenges[2], (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(data.content.pieceHeights.at("tall"), 32);
    ASSERT_EQ(data.pieces.size(), 4u);
    EXPECT_EQ(data.pieces[0].walls[0].size, glm::vec2(1, 8));
}

TEST_F(LevelLoaderTest, BrokenDataNamesFilePieceAndField) {
    struct Case {
        const char* what;
        // Applies one fault to the fixture's JSON in memory; the loop saves it and puts the good
        // data back.
        std::function<void(LevelLoaderTest&)> breakIt;
        // Pieces of text that must all occur in the message, in no fixed order.
        std::vector<std::string> expected;
    };
    const json hazardRail = {{"kind", 1}, {"goingRight", true}};
    // Some values are picked for how they would fail later. 4294967297 is 2^32 + 1, which cut to
    // 32 bits becomes 1, a valid kind, so the range has to be checked on the full number.
    const std::vector<Case> cases = {
        {"unknown field", [](auto& t) { t.Piece(0)["walls"][0]["colour"] = "#FFFFFF"; },
         {"main.json", "piece \"a\"", "walls[0].colour", "unknown field"}},
        {"unknown wall kind", [](auto& t) { t.Piece(1)["walls"][0]["shape"] = "star"; },
         {"main.json", "piece \"b\"", "walls[0].shape", "unknown kind \"star\""}},
        {"unknown hazard kind", [](auto& t) { t.Piece(2)["hazards"] = {{{"kind", 6}}}; },
         {"main.json", "piece \"tall\"", "hazards[0].kind", "unknown kind 6"}},
        {"field of another hazard kind", [&](auto& t) { t.Piece(0)["hazards"] = {hazardRail}; },
         {"piece \"a\"", "hazards[0].goingRight", "unknown field"}},
        {"spawner slot without its position",
         [](auto& t) {
             // Top and middle are switched on by {1, 1, 0}, but only one position is given, so the
             // middle slot is the first without one.
             t.Piece(1)["spawners"] = {{{"enemy_02_spawnable", true},
                                        {"enemy_02_spawnIn_xTop_yMid_zBot", {1, 1, 0}},
                                        {"enemy_02_positions", {{-2, 2, 2}}}}};
         },
         {"piece \"b\"", "spawners[0].enemy_02_positions", "middle slot"}},
        {"pool with the repeat rule and one piece", [](auto& t) { t.track["arcade_pool_06"] = {"a"}; },
         {"track.json", "arcade_pool_06", "at least 2"}},
        {"empty first pool", [](auto& t) { t.track["arcade_pool_01"] = json::array(); },
         {"track.json", "arcade_pool_01", "at least 1"}},
        {"pool 08 without its expert index", [](auto& t) { t.track["arcade_pool_08"].erase(12); },
         {"track.json", "arcade_pool_08", "at least 13"}},
        {"challenge naming an unknown piece", [](auto& t) { t.track["challenge_03"][1] = "nope"; },
         {"track.json", "challenge_03[1]", "unknown piece \"nope\""}},
        {"missing pool", [](auto& t) { t.track.erase("arcade_pool_05"); }, {"track.json", "arcade_pool_05", "missing"}},
        {"missing first climb", [](auto& t) { t.track.erase("firstClimbPiece"); },
         {"track.json", "firstClimbPiece", "missing"}},
        {"first climb of the wrong height", [](auto& t) { t.track["firstClimbPiece"] = "tall"; },
         {"piece \"tall\"", "height", "firstClimbPiece needs 8"}},
        {"expert slot with a normal piece", [](auto& t) { t.track["arcade_pool_08"][12] = "b"; },
         {"main.json", "piece \"b\"", "height", "arcade_pool_08[12] needs 32"}},
        {"piece named twice", [](auto& t) { t.Piece(1)["name"] = "a"; }, {"piece \"a\"", "name", "also defined in"}},
        {"finish piece without its line", [](auto& t) { t.Piece(3).erase("finishLine"); },
         {"piece \"end\"", "finishLine", "missing"}},
        {"line on another piece", [](auto& t) { t.Piece(0)["finishLine"] = {{"size", {1, 1}}}; },
         {"piece \"a\"", "finishLine", "only the finish piece"}},
        {"outline that is not convex",
         [](auto& t) {
             // The third point dents the outline: going from (2, 0) to (1, 0.2) to (2, 2) turns
             // right (cross product -2), while the corner before it turns left.
             t.Piece(0)["walls"][0] = {{"shape", "polygon"}, {"points", {{0, 0}, {2, 0}, {1, 0.2}, {2, 2}, {0, 2}}}};
         },
         {"piece \"a\"", "walls[0].points", "convex"}},
        {"direction cleared by alwaysTheSame",
         [](auto& t) {
             t.Piece(0)["moving"] = {{{"shape", "circle"}, {"radius", 0.5}, {"moveOnX", true}, {"maxX", 1},
                                      {"alwaysTheSame", true}, {"goingLeft", true}}};
         },
         {"piece \"a\"", "moving[0].goingLeft", "alwaysTheSame"}},
        {"bounds the wrong way round",
         [](auto& t) { t.Piece(0)["moving"] = {{{"shape", "box"}, {"size", {1, 1}}, {"moveOnY", true}, {"minY", 2}}}; },
         {"piece \"a\"", "moving[0].minY", "above maxY"}},
        {"wrong type", [](auto& t) { t.Piece(1)["height"] = "eight"; }, {"piece \"b\"", "height", "expected a number"}},
        {"missing piece file", [](auto& t) { t.track["pieceFiles"].push_back("pieces/gone.json"); },
         {"track.json", "pieceFiles[1]", "missing file", "gone.json"}},
        {"folder for a piece file", [](auto& t) { t.track["pieceFiles"].push_back("pieces"); },
         {"track.json", "pieceFiles[1]", "folder instead of a file"}},
        {"piece file outside the folder", [](auto& t) { t.track["pieceFiles"].push_back("/etc/hostname"); },
         {"track.json", "pieceFiles[1]", "inside the levels folder"}},
        {"piece file climbing out", [](auto& t) { t.track["pieceFiles"].push_back("pieces/../../main.json"); },
         {"track.json", "pieceFiles[1]", "inside the levels folder"}},
        {"hazard kind that wraps into range", [](auto& t) { t.Piece(2)["hazards"] = {{{"kind", 4294967297}}}; },
         {"piece \"tall\"", "hazards[0].kind", "unknown kind 4294967297"}},
        {"finish piece taller than a float's bands", [](auto& t) { t.Piece(3)["height"] = 1e30; },
         {"piece \"end\"", "height", "between -10000 and 10000"}},
        {"finish piece of a billion bands", [](auto& t) { t.Piece(3)["height"] = 8e9; },
         {"piece \"end\"", "height", "between -10000 and 10000"}},
        {"outline with next to no area",
         [](auto& t) { t.Piece(0)["walls"][0] = {{"shape", "polygon"}, {"points", {{0, 0}, {1, 0}, {0.5, 1e-7}}}}; },
         {"piece \"a\"", "walls[0].points", "encloses less than 0.001"}},
        {"outline with two points on top of each other",
         [](auto& t) { t.Piece(0)["walls"][0] = {{"shape", "polygon"}, {"points", {{0, 0}, {1, 0}, {1, 1}, {0.999, 1}}}}; },
         {"piece \"a\"", "walls[0].points", "closer than 0.01"}},
        {"outline with more corners than the physics takes",
         [](auto& t) {
             json points = json::array();
             // Nine points about 0.7 radians apart on a unit circle form a convex outline with
             // sides near 0.7 long, so the count is its only fault.
             for (int i = 0; i < 9; ++i) points.push_back({std::cos(i * 0.698), std::sin(i * 0.698)});
             t.Piece(0)["decorations"] = {{{"shape", "polygon"}, {"points", points}}};
         },
         {"piece \"a\"", "decorations[0].points", "3 to 8 points"}},
        {"box too thin to collide", [](auto& t) { t.Piece(1)["walls"][0]["size"] = {1, 0.001}; },
         {"piece \"b\"", "walls[0].size", "at least 0.01"}},
        {"far-off position", [](auto& t) { t.Piece(1)["walls"][0]["position"] = {0, -1e6}; },
         {"piece \"b\"", "walls[0].position[1]", "between"}},
        {"list of too many parts",
         [](auto& t) {
             json walls = json::array();
             // 1001 copies of a valid wall, one past the limit, so no single entry is at fault.
             for (int i = 0; i < 1001; ++i) walls.push_back(t.Piece(1)["walls"][0]);
             t.Piece(1)["walls"] = walls;
         },
         {"piece \"b\"", "walls", "more than 1000 entries"}},
        {"overlong name", [](auto& t) { t.Piece(1)["name"] = std::string(65, 'b'); }, {"name", "longer than 64"}},
        {"name with a control character", [](auto& t) { t.Piece(1)["name"] = "b\x1b[2J"; }, {"name", "control character"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case must start from good data, or an earlier fault could be reported in place of
        // its own. The files need no restoring, since LoadError rewrites both.
        const json goodTrack = track;
        const json goodPieces = pieces;
        c.breakIt(*this);
        const std::string message = LoadError();
        // EXPECT rather than ASSERT, so a failed match still reaches the restoring lines and the
        // other cases run.
        for (const std::string& part : c.expected) EXPECT_THAT(message, HasSubstr(part));
        track = goodTrack;
        pieces = goodPieces;
    }
}

TEST_F(LevelLoaderTest, MalformedJsonGivesLineAndColumn) {
    // Puts a valid set on disk and proves that it loads, so the error below can only come from the
    // file replaced next.
    Load();
    // The doubled comma is in the third line of this text, which is where the message must point.
    Write("pieces/main.json", "{\n  \"pieces\": [\n    {\"name\": \"a\",, }\n  ]\n}\n");
    try {
        LoadLevelData(folder);
        FAIL() << "loaded";
    } catch (const LevelDataError& error) {
        EXPECT_THAT(error.what(), AllOf(HasSubstr("main.json"), HasSubstr("malformed JSON"), HasSubstr("line 3, column")));
    }
}

// The smallest parts and the tallest piece the loader takes are ones the builder and the physics build.
TEST_F(LevelLoaderTest, PartsAtTheLimitsBuild) {
    json octagon = json::array();
    // Eight corners are the most an outline may have. At radius 0.05 the sides are about 0.038
    // long, above the minimum of 0.01.
    for (int i = 0; i < 8; ++i) octagon.push_back({0.05 * std::cos(i * 0.785398), 0.05 * std::sin(i * 0.785398)});
    // The triangle's area is 0.1 × 0.025 / 2 = 0.00125, just over the 0.001 an outline must
    // enclose. The other walls sit on the limits for position, size and rotation.
    Piece(0)["walls"] = {{{"shape", "polygon"}, {"points", {{0, 0}, {0.1, 0}, {0, 0.025}}}},
                         {{"shape", "polygon"}, {"points", octagon}, {"position", {10000, -10000}}},
                         {{"shape", "box"}, {"size", {0.01, 0.01}}, {"rotation", 10000}},
                         {{"shape", "circle"}, {"radius", 0.01}}};
    Piece(3)["height"] = 10000;
    Piece(3)["finishLine"]["position"] = {0, 9999};
    const LevelData data = Load();

    engine::Engine engine{1};
    RegisterLevelPieces(engine.scene(), data.pieces);
    for (const PieceDefinition& piece : data.pieces) engine.scene().Instantiate(piece.name, {0.0f, 0.0f, 0.0f});
    // Runs a frame with all the pieces in the scene, so trouble that shows only after building
    // also fails the test.
    engine.Frame(1.0f / 60.0f);
    // Fits a height of 10000 cut into bands of 8: 1250 of them, the last being 1249 when counted
    // from 0.
    EXPECT_NE(engine.scene().Find("end_band1249"), nullptr);
}

// Faults found before the values are read: named by file, line and column, and never quoted at length.
TEST_F(LevelLoaderTest, TextThatCannotBeReadAsDataNamesFileAndPlace) {
    // The opening brace is level 1, so the 32nd bracket is level 33, the first one too deep. The
    // text before the brackets is 11 characters long, which puts that bracket at column 43.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string longString(1 << 20, 'x');
    const std::string longKey = "{\"pieces\": [{\"name\": \"a\", \"" + longString + "\": 1}]}";
    const struct {
        const char* what;
        std::string text;
        // For the two numbers the column is that of their first digit: in the second text 23
        // characters come before 1e-400, giving column 24.
        std::vector<std::string> expected;
    } cases[] = {
        {"number beyond a double", "{\"pieces\": [{\"name\": \"a\",\n \"height\": 4e620}]}", {"line 2, column 12", "number out of range"}},
        {"number below a double's smallest", "{\"pieces\": [{\"height\": 1e-400}]}", {"line 1, column 24", "number out of range"}},
        {"deep nesting", "{\"pieces\": " + deep + "}", {"line 1, column 43", "nested more than 32 deep"}},
        {"unterminated long string", "{\"pieces\": \"" + longString, {"malformed JSON", "line 1, column"}},
        {"long unknown field", longKey, {"piece \"a\": xxxxxxxx", "...: unknown field"}},
    };
    // Written once, before the loop: the track stays valid and each case replaces just the piece
    // file. LoadError would overwrite that text.
    WriteTrack();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write("pieces/main.json", c.text);
        const std::string message = FolderError();
        EXPECT_THAT(message, HasSubstr("main.json"));
        for (const std::string& part : c.expected) EXPECT_THAT(message, HasSubstr(part));
        // Two of the texts hold a run of over a million characters, so a message that quoted its
        // input in full would break this bound.
        EXPECT_LT(message.size(), 300u) << message.substr(0, 300);
    }
}

TEST_F(LevelLoaderTest, FilesTooLargeOrNotFilesAreRefused) {
    WriteTrack();
    // Trailing spaces are valid JSON, so size is the only thing wrong with these 9 MiB.
    Write("pieces/main.json", pieces.dump() + std::string(9 << 20, ' '));
    EXPECT_THAT(FolderError(), AllOf(HasSubstr("pieceFiles[0]"), HasSubstr("file too large"), HasSubstr("main.json")));

    // mkfifo fails if the path already exists.
    fs::remove(folder / "pieces/main.json");
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a loader
    // that opened it before checking its type could hang the test.
    ASSERT_EQ(mkfifo((folder / "pieces/main.json").c_str(), 0600), 0);
    EXPECT_THAT(FolderError(), AllOf(HasSubstr("pieceFiles[0]"), HasSubstr("not a plain file")));

    fs::remove_all(folder);
    fs::create_directories(folder / kTrackFileName);
    EXPECT_THAT(FolderError(), HasSubstr("folder instead of a file " + (folder / kTrackFileName).string()));
}

TEST_F(LevelLoaderTest, AFolderWithoutATrackIsNamed) {
    // The folder itself goes too, not just the track file. The destructor copes, as remove_all
    // accepts a path that does not exist.
    fs::remove_all(folder);
    try {
        LoadLevelData(folder);
        FAIL() << "loaded";
    } catch (const LevelDataError& error) {
        EXPECT_THAT(error.what(), AllOf(HasSubstr((folder / "track.json").string()), HasSubstr("missing file")));
    }
}

// Creates the candidate folders from lowest to highest rank and leaves the earlier ones in place,
// so each change of result shows that the new one takes precedence.
TEST(FindLevelsFolderTest, OverrideThenInstalledThenSourceTree) {
    const fs::path root = fs::temp_directory_path() / "fwump_find_levels";
    // A share folder left from an earlier run would win at once and spoil the source tree check.
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    const fs::path exe = root / "bin" / "fwump";
    // The override is returned as given, though the test creates no such folder.
    EXPECT_EQ(FindLevelsFolder(exe, "/somewhere/else"), fs::path("/somewhere/else"));
    EXPECT_EQ(FindLevelsFolder(exe, ""), fs::path(FWUMP_SOURCE_DIR) / "data" / "levels");
    fs::create_directories(root / "bin" / "data" / "levels");
    EXPECT_EQ(FindLevelsFolder(exe, ""), root / "bin" / "data" / "levels");
    fs::create_directories(root / "share" / "fwump" / "levels");
    EXPECT_EQ(FindLevelsFolder(exe, ""), root / "share" / "fwump" / "levels");
    fs::remove_all(root);
}

}  // namespace
