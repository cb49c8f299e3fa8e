/*
 * Reads the track's manifest and the piece files it names into checked definitions, or throws a
 * LevelDataError that says where the data is wrong. Control runs from LoadLevelData through
 * TrackReader: it reads the manifest, then the pieces, then the roles that refer to them by name,
 * and last checks what depends on both. Small readers turn one JSON value each into a typed value,
 * and a Place travels along with them to name the file, piece and field in messages. All files
 * share one byte budget and one digest, so the order of reading matters. FindLevelsFolder
 * separately picks the folder to load from.
 */
#include "content/levels/level_loader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/digest.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Used by walls and moving parts when neither the part nor its piece names a colour.
constexpr engine::Color kDefaultWallColor{1.0f, 0.25f, 0.2f, 1.0f};
constexpr engine::Color kDefaultPlatformColor{0.35f, 0.4f, 0.55f, 1.0f};
constexpr engine::Color kDefaultDecorationColor{0.11f, 0.13f, 0.2f, 1.0f};

// Limits that keep broken or hostile data from reaching the builder: the shipped track stays far
// inside each of them.
constexpr size_t kMostDataBytes = 8 << 20;  // all files of a track together
// Counts arrays and objects together: 32 open brackets are accepted and the 33rd is refused.
constexpr int kDeepestNesting = 32;
constexpr size_t kMostEntries = 1000;  // in any one list
constexpr size_t kLongestName = 64;
constexpr size_t kLongestPath = 256;
// Holds on both sides of zero and for each number that goes through ReadNumber, which keeps the
// later narrowing to float in range.
constexpr double kLargestNumber = 10000;
// The physics keeps a convex shape of up to 8 corners whole; smaller parts than these it welds
// together or drops.
constexpr size_t kMostPolygonPoints = 8;
// The least side, radius and hazard scale, and also the least distance between two corners of a
// polygon.
constexpr double kSmallestSize = 0.01;
constexpr double kSmallestPolygonArea = 0.001;

// Where a value sits in the data, for messages.
struct Place {
    std::string file;
    std::string piece;
    std::string field;

    // Returns a longer place and leaves this one as it is, so a caller can derive many from one.
    // From "walls[2]" and "size" comes "walls[2].size"; with an empty field there is no leading
    // dot.
    Place Field(std::string_view name) const {
        return {file, piece, field.empty() ? std::string(name) : field + "." + std::string(name)};
    }
    Place Index(size_t index) const { return {file, piece, field + "[" + std::to_string(index) + "]"}; }
};

// Joins the parts that are known, as in: file: piece "name": walls[2].size: missing. Being
// noreturn, it lets callers use a value right after the check that would have failed.
[[noreturn]] void Fail(const Place& place, const std::string& problem) {
    std::string message = place.file;
    if (!place.piece.empty()) message += ": piece \"" + place.piece + "\"";
    if (!place.field.empty()) message += ": " + place.field;
    throw LevelDataError(message + ": " + problem);
}

// Text from the data as a message may quote it: at most a name's length, control bytes as '?'.
std::string Shown(std::string_view text) {
    std::string shown(text.substr(0, kLongestName));
    for (char& c : shown) {
        // The cast matters where char is signed: bytes of UTF-8 text above 0x7f would be negative
        // there, count as below 0x20 and turn into question marks.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return text.size() > kLongestName ? shown + "..." : shown;
}

// A stream prints 0.01 as "0.01", where std::to_string would give "0.010000".
std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

using FieldList = std::vector<std::string_view>;

// Takes the first list by value, so the shared constants stay unchanged. Just the views are
// copied; the text they point to must outlive the result.
FieldList Join(FieldList first, const FieldList& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Refusing unknown keys catches misspelled optional fields, which would otherwise silently take
// their defaults. The key goes through Shown because it can be any text.
void CheckFields(const json& object, const Place& place, const FieldList& allowed) {
    if (!object.is_object()) Fail(place, "expected an object");
    for (const auto& item : object.items()) {
        if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end()) {
            Fail(place.Field(Shown(item.key())), "unknown field");
        }
    }
}

// Points into `object` and is valid as long as that lives. An explicit JSON null counts as
// present, so the typed readers refuse it instead of using a fallback.
const json* FindField(const json& object, std::string_view key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

const json& RequiredField(const json& object, const Place& place, std::string_view key) {
    const json* value = FindField(object, key);
    if (!value) Fail(place.Field(key), "missing");
    return *value;
}

// The parser refuses infinities, so the range check also keeps every value finite.
float ReadNumber(const json& value, const Place& place) {
    if (!value.is_number()) Fail(place, "expected a number");
    // Compared as a double, before narrowing, so a value just past the limit is not rounded onto
    // it first.
    const double number = value.get<double>();
    if (std::abs(number) > kLargestNumber) {
        Fail(place, "must be between " + Number(-kLargestNumber) + " and " + Number(kLargestNumber));
    }
    return static_cast<float>(number);
}

// `lowest` is compared as a float, so data that gives it exactly is taken.
float ReadAtLeast(const json& value, const Place& place, double lowest) {
    // The float nearest to 0.01 is about 0.0099999998, a little below the double 0.01. Compared as
    // doubles, data that says exactly 0.01 would be refused.
    const float number = ReadNumber(value, place);
    if (number < static_cast<float>(lowest)) Fail(place, "must be at least " + Number(lowest));
    return number;
}

bool ReadBool(const json& value, const Place& place) {
    if (!value.is_boolean()) Fail(place, "expected true or false");
    return value.get<bool>();
}

std::string ReadText(const json& value, const Place& place, size_t longest, const char* what) {
    // An empty string is refused with the same message as a wrong type. The type test must come
    // first, since get_ref throws on a value that is not a string.
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) Fail(place, std::string("expected ") + what);
    const std::string& text = value.get_ref<const std::string&>();
    if (text.size() > longest) Fail(place, "longer than " + std::to_string(longest) + " characters");
    if (Shown(text) != text) Fail(place, "holds a control character");
    return text;
}

std::string ReadString(const json& value, const Place& place) { return ReadText(value, place, kLongestName, "a name"); }

template <size_t N>
std::array<float, N> ReadNumbers(const json& value, const Place& place) {
    // The length must match exactly, so three numbers for a 2D position are an error and are not
    // cut short.
    if (!value.is_array() || value.size() != N) Fail(place, "expected an array of " + std::to_string(N) + " numbers");
    std::array<float, N> numbers{};
    // The index goes into the place, so a bad second number is reported as "position[1]".
    for (size_t i = 0; i < N; ++i) numbers[i] = ReadNumber(value[i], place.Index(i));
    return numbers;
}

glm::vec2 ReadVec2(const json& value, const Place& place) {
    const auto n = ReadNumbers<2>(value, place);
    return {n[0], n[1]};
}

glm::vec3 ReadVec3(const json& value, const Place& place) {
    const auto n = ReadNumbers<3>(value, place);
    return {n[0], n[1], n[2]};
}

// Returns -1 for anything that is not a hex digit, which ReadColor uses as its test before it
// computes with the digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
engine::Color ReadColor(const json& value, const Place& place) {
    // A value that is not a string becomes empty text, fails the length test and so gets the same
    // message as a malformed colour.
    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    const bool hex = shaped && std::all_of(text.begin() + 1, text.end(), [](char c) { return HexDigit(c) >= 0; });
    if (!hex) Fail(place, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    // Reads two digits starting at `at`: in "#FF8000" channel(3) sees "80", 8 * 16 + 0 = 128, and
    // gives 128 / 255 or about 0.502. The length and digit checks above keep both positions in
    // range.
    auto channel = [&](size_t at) { return float(HexDigit(text[at]) * 16 + HexDigit(text[at + 1])) / 255.0f; };
    return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
}

// The fallback stands in for a missing field alone. A field that is present but wrong still fails,
// as in the other readers of this form below.
float NumberOr(const json& object, const Place& place, std::string_view key, float fallback) {
    const json* value = FindField(object, key);
    return value ? ReadNumber(*value, place.Field(key)) : fallback;
}

float AtLeastOr(const json& object, const Place& place, std::string_view key, double lowest, float fallback) {
    const json* value = FindField(object, key);
    // The limit applies to values from the data; the fallback is returned unchecked.
    return value ? ReadAtLeast(*value, place.Field(key), lowest) : fallback;
}

bool BoolOr(const json& object, const Place& place, std::string_view key, bool fallback) {
    const json* value = FindField(object, key);
    return value ? ReadBool(*value, place.Field(key)) : fallback;
}

glm::vec2 Vec2Or(const json& object, const Place& place, std::string_view key, glm::vec2 fallback) {
    const json* value = FindField(object, key);
    return value ? ReadVec2(*value, place.Field(key)) : fallback;
}

engine::Color ColorOr(const json& object, const Place& place, std::string_view key, engine::Color fallback) {
    const json* value = FindField(object, key);
    return value ? ReadColor(*value, place.Field(key)) : fallback;
}

// Keeps "not given" apart from any real value, so that a hazard can retain its template's setting.
// T follows from the reader passed in, for example ReadBool gives an optional bool.
template <class T>
std::optional<T> Optional(const json& object, const Place& place, std::string_view key,
                          T (*read)(const json&, const Place&)) {
    const json* value = FindField(object, key);
    if (!value) return std::nullopt;
    return read(*value, place.Field(key));
}

void CheckLength(const json& list, const Place& place) {
    if (list.size() > kMostEntries) Fail(place, "more than " + std::to_string(kMostEntries) + " entries");
}

// Calls `read` on the entries in the order of the data, each with its own indexed place. A missing
// list counts as empty, and the length is checked before the first entry is read.
template <class Read>
void ForEach(const json& object, const Place& place, std::string_view key, Read read) {
    const json* list = FindField(object, key);
    if (!list) return;
    const Place listPlace = place.Field(key);
    if (!list->is_array()) Fail(listPlace, "expected an array");
    CheckLength(*list, listPlace);
    for (size_t i = 0; i < list->size(); ++i) read((*list)[i], listPlace.Index(i));
}

// Positive when b lies counter-clockwise of a, negative when clockwise, and zero when they are
// parallel or one has no length.
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Drawn shapes fill convex outlines only, so every polygon must be one: all turns the same way,
// and one full revolution in all (a star turns the same way but twice round).
bool IsConvex(const std::vector<glm::vec2>& points) {
    // Callers must pass at least three points; ReadPolygon checks that first.
    const size_t n = points.size();
    // Zero until the first corner sets it, so both clockwise and counter-clockwise outlines are
    // accepted.
    int sign = 0;
    double turning = 0;
    for (size_t i = 0; i < n; ++i) {
        // The corner examined is point i + 1, between the edge that enters it and the edge that
        // leaves. The remainders wrap the last corners round to the start.
        const glm::vec2 in = points[(i + 1) % n] - points[i];
        const glm::vec2 out = points[(i + 2) % n] - points[(i + 1) % n];
        const float cross = Cross(in, out);
        // Catches three points in a line, an edge that doubles back on itself, and a point
        // repeated in a row.
        if (cross == 0.0f) return false;
        const int turn = cross > 0 ? 1 : -1;
        if (sign != 0 && turn != sign) return false;
        sign = turn;
        // Adds the signed angle between the two edges. A square turns 4 * 90 = 360 degrees, while
        // a five-pointed star turns 5 * 144 = 720 with the same sign at each corner.
        turning += std::atan2(cross, in.x * out.x + in.y * out.y);
    }
    // The inner abs makes the direction irrelevant, and the small margin absorbs the rounding in
    // the summed angles.
    return std::abs(std::abs(turning) - 2 * std::numbers::pi) < 1e-3;
}

// The shoelace sum, taken in doubles to limit rounding. It is left undivided, so a unit square
// gives 2 and the caller doubles its limit instead.
double TwiceArea(const std::vector<glm::vec2>& points) {
    double sum = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::dvec2 a = points[i];
        const glm::dvec2 b = points[(i + 1) % points.size()];
        sum += a.x * b.y - a.y * b.x;
    }
    return std::abs(sum);
}

// Compares all pairs and not just neighbours, since a thin outline can bring corners from opposite
// sides together. With at most 8 points that is 28 pairs.
bool HasPointsCloserThan(const std::vector<glm::vec2>& points, double distance) {
    for (size_t i = 0; i < points.size(); ++i) {
        for (size_t j = i + 1; j < points.size(); ++j) {
            if (glm::length(glm::dvec2(points[i]) - glm::dvec2(points[j])) < distance) return true;
        }
    }
    return false;
}

std::vector<glm::vec2> ReadPolygon(const json& value, const Place& place) {
    // Must precede the geometry checks: fewer than three points have no outline to judge, and the
    // upper bound is what the physics keeps whole.
    if (!value.is_array() || value.size() < 3 || value.size() > kMostPolygonPoints) {
        Fail(place, "expected 3 to " + std::to_string(kMostPolygonPoints) + " points");
    }
    std::vector<glm::vec2> points;
    for (size_t i = 0; i < value.size(); ++i) points.push_back(ReadVec2(value[i], place.Index(i)));
    if (!IsConvex(points)) Fail(place, "the outline must be convex, with no three points in a line");
    if (HasPointsCloserThan(points, kSmallestSize)) Fail(place, "has two points closer than " + Number(kSmallestSize));
    // Needed besides the distance check, because a long sliver can have well separated corners and
    // yet almost no area.
    if (TwiceArea(points) < 2 * kSmallestPolygonArea) Fail(place, "encloses less than " + Number(kSmallestPolygonArea));
    return points;
}

glm::vec2 ReadSize(const json& value, const Place& place) {
    const glm::vec2 size = ReadVec2(value, place);
    // Narrowed for the same reason as in ReadAtLeast: a side given as exactly 0.01 must pass.
    const auto smallest = static_cast<float>(kSmallestSize);
    if (size.x < smallest || size.y < smallest) Fail(place, "both sides must be at least " + Number(kSmallestSize));
    return size;
}


// The fields common to all solid shapes; ReadSolid adds the one that belongs to the shape it
// finds. The views point at literals and so stay valid.
const FieldList kSolidFields{"shape", "position", "rotation", "color"};
const FieldList kMotionFields{"moveOnX", "moveOnY", "minX",      "maxX",    "minY",
                              "maxY",    "speed",   "goingLeft", "goingUp", "alwaysTheSame"};

// Box, circle or polygon; `extra` names the fields the caller reads itself.
SolidEntry ReadSolid(const json& value, const Place& place, engine::Color fallbackColor, const FieldList& extra) {
    // Tested here because CheckFields, which also tests it, cannot run until the shape is known,
    // and looking up the shape already needs an object.
    if (!value.is_object()) Fail(place, "expected an object");
    const Place shapePlace = place.Field("shape");
    const std::string shape = ReadString(RequiredField(value, place, "shape"), shapePlace);
    SolidEntry solid;
    if (shape == "box") {
        // The allowed fields depend on the shape, so a box with a "radius" is refused as having an
        // unknown field.
        CheckFields(value, place, Join(Join(kSolidFields, {"size"}), extra));
        solid.shape = SolidShape::Box;
        solid.size = ReadSize(RequiredField(value, place, "size"), place.Field("size"));
    } else if (shape == "circle") {
        CheckFields(value, place, Join(Join(kSolidFields, {"radius"}), extra));
        solid.shape = SolidShape::Circle;
        solid.radius = ReadAtLeast(RequiredField(value, place, "radius"), place.Field("radius"), kSmallestSize);
    } else if (shape == "polygon") {
        CheckFields(value, place, Join(Join(kSolidFields, {"points"}), extra));
        solid.shape = SolidShape::Polygon;
        solid.points = ReadPolygon(RequiredField(value, place, "points"), place.Field("points"));
    } else {
        Fail(shapePlace, "unknown kind \"" + shape + "\" (box, circle or polygon)");
    }
    solid.position = Vec2Or(value, place, "position", glm::vec2(0.0f));
    solid.rotation = NumberOr(value, place, "rotation", 0);
    // The caller picks the fallback: the piece's wall colour for walls and moving parts, the
    // platform colour for platforms.
    solid.color = ColorOr(value, place, "color", fallbackColor);
    return solid;
}

// Equal ends are accepted and give a range without width. The failure is reported at the lower
// field.
void CheckRange(float low, float high, const Place& place, const char* lowName, const char* highName) {
    if (low > high) Fail(place.Field(lowName), std::string("is above ") + highName);
}

MovingEntry ReadMoving(const json& value, const Place& place, engine::Color fallbackColor) {
    MovingEntry moving;
    // Passing the motion fields as extras lets ReadSolid accept them; they are read from the same
    // object below.
    moving.part = ReadSolid(value, place, fallbackColor, kMotionFields);
    moving.moveOnX = BoolOr(value, place, "moveOnX", false);
    moving.moveOnY = BoolOr(value, place, "moveOnY", false);
    if (!moving.moveOnX && !moving.moveOnY) Fail(place.Field("moveOnX"), "a moving part needs moveOnX or moveOnY");
    // A missing bound is the part's own position, so one bound may be given alone. With x = 2 and
    // just minX = -1 the range is -1 to 2, while just minX = 3 gives 3 to 2 and fails the range
    // check.
    moving.minX = NumberOr(value, place, "minX", moving.part.position.x);
    moving.maxX = NumberOr(value, place, "maxX", moving.part.position.x);
    moving.minY = NumberOr(value, place, "minY", moving.part.position.y);
    moving.maxY = NumberOr(value, place, "maxY", moving.part.position.y);
    CheckRange(moving.minX, moving.maxX, place, "minX", "maxX");
    CheckRange(moving.minY, moving.maxY, place, "minY", "maxY");
    // The fallback is the speed a fresh MovingEntry already has, so the default is kept in one
    // place. Zero is accepted, a negative speed is not.
    moving.speed = AtLeastOr(value, place, "speed", 0, moving.speed);
    moving.goingLeft = BoolOr(value, place, "goingLeft", false);
    moving.goingUp = BoolOr(value, place, "goingUp", false);
    moving.alwaysTheSame = BoolOr(value, place, "alwaysTheSame", false);
    // A part that always starts the same way starts heading right and down.
    if (moving.alwaysTheSame && (moving.goingLeft || moving.goingUp)) {
        Fail(place.Field(moving.goingLeft ? "goingLeft" : "goingUp"), "has no effect with alwaysTheSame");
    }
    return moving;
}

const std::map<std::string, engine::ShapeKind, std::less<>> kDecorationShapes{
    {"rectangle", engine::ShapeKind::Rectangle}, {"roundedRectangle", engine::ShapeKind::RoundedRectangle},
    {"circle", engine::ShapeKind::Circle},       {"ring", engine::ShapeKind::Ring},
    {"triangle", engine::ShapeKind::Triangle},   {"capsule", engine::ShapeKind::Capsule},
    {"polygon", engine::ShapeKind::Polygon},     {"glow", engine::ShapeKind::Glow},
};

DecorationEntry ReadDecoration(const json& value, const Place& place) {
    // One list serves all the kinds, unlike in ReadSolid, so a field that the chosen kind does not
    // use is accepted too.
    CheckFields(value, place, {"shape", "position", "rotation", "size", "color", "cornerRadius", "thickness", "points"});
    const Place shapePlace = place.Field("shape");
    const std::string shape = ReadString(RequiredField(value, place, "shape"), shapePlace);
    const auto kind = kDecorationShapes.find(shape);
    if (kind == kDecorationShapes.end()) Fail(shapePlace, "unknown kind \"" + shape + "\"");
    DecorationEntry decoration;
    decoration.shape.kind = kind->second;
    // A polygon takes its extent from its points and needs no size; the other kinds need a size
    // and take no points.
    if (kind->second == engine::ShapeKind::Polygon) {
        decoration.shape.points = ReadPolygon(RequiredField(value, place, "points"), place.Field("points"));
    } else {
        decoration.shape.size = ReadSize(RequiredField(value, place, "size"), place.Field("size"));
    }
    // These two fall back to what the shape has by default, and zero is allowed for both.
    decoration.shape.cornerRadius = AtLeastOr(value, place, "cornerRadius", 0, decoration.shape.cornerRadius);
    decoration.shape.thickness = AtLeastOr(value, place, "thickness", 0, decoration.shape.thickness);
    decoration.position = Vec2Or(value, place, "position", glm::vec2(0.0f));
    decoration.rotation = NumberOr(value, place, "rotation", 0);
    decoration.color = ColorOr(value, place, "color", kDefaultDecorationColor);
    return decoration;
}

// Builds names such as "enemy_03_positions" from 3 and "_positions". The zero is fixed, so it
// works for kinds of one digit.
std::string KindField(int kind, const char* suffix) {
    return "enemy_0" + std::to_string(kind) + suffix;
}

const char* const kSlotNames[] = {"top", "middle", "bottom"};

SpawnSlots ReadSpawnSlots(const json& value, const Place& place, int kind) {
    SpawnSlots slots;
    // Without this field the kind counts as not spawnable, but its other fields are still read and
    // checked.
    slots.spawnable = BoolOr(value, place, KindField(kind, "_spawnable"), false);
    if (const json* flags = FindField(value, KindField(kind, "_spawnIn_xTop_yMid_zBot"))) {
        slots.spawnIn_xTop_yMid_zBot = ReadVec3(*flags, place.Field(KindField(kind, "_spawnIn_xTop_yMid_zBot")));
    }
    ForEach(value, place, KindField(kind, "_positions"),
            [&](const json& entry, const Place& at) { slots.positions.push_back(ReadVec3(entry, at)); });
    for (int slot = 0; slot < 3; ++slot) {
        // Slot 0 is the top, 1 the middle and 2 the bottom, and positions are matched by index.
        // Flags of 0, 0, 1 therefore need three positions although just the last is allowed. A
        // flag has to be exactly 1 to count.
        if (slots.spawnIn_xTop_yMid_zBot[slot] == 1.0f && slots.positions.size() <= size_t(slot)) {
            Fail(place.Field(KindField(kind, "_positions")),
                 std::string("the ") + kSlotNames[slot] + " slot is allowed but has no position entry");
        }
    }
    return slots;
}

// "position" and the three fields of each hazard kind.
const std::vector<std::string> kSpawnerFieldNames = [] {
    std::vector<std::string> names{"position"};
    for (int kind = 1; kind <= kHazardKinds; ++kind) {
        for (const char* suffix : {"_spawnable", "_spawnIn_xTop_yMid_zBot", "_positions"}) {
            names.push_back(KindField(kind, suffix));
        }
    }
    return names;
}();
// The views point into the strings of the vector above, so that must be defined first and stay
// unchanged; within one file, globals of this sort are initialised from top to bottom.
const FieldList kSpawnerFields(kSpawnerFieldNames.begin(), kSpawnerFieldNames.end());

SpawnerEntry ReadSpawner(const json& value, const Place& place) {
    CheckFields(value, place, kSpawnerFields);
    SpawnerEntry spawner;
    spawner.position = Vec2Or(value, place, "position", glm::vec2(0.0f));
    // Kinds count from 1 in the data and from 0 in the array.
    for (int kind = 1; kind <= kHazardKinds; ++kind) spawner.enemies[kind - 1] = ReadSpawnSlots(value, place, kind);
    return spawner;
}

// The template values a directly placed hazard may set, by kind.
const FieldList kHazardKindFields[kHazardKinds] = {
    {"goingLeft"},
    {"spinDirection", "enemyGrowing"},
    {"spinDirection"},
    {"goingRight"},
    {"maxPower", "minPower", "maxDistance"},
};

// Compared as a double, so that no integer wraps into range on the way.
int ReadHazardKind(const json& value, const Place& place) {
    // A number written with a fraction, even 2.0, is not an integer to the parser and is refused
    // here.
    if (!value.is_number_integer()) Fail(place, "expected a whole number from 1 to " + std::to_string(kHazardKinds));
    const double kind = value.get<double>();
    if (kind < 1 || kind > kHazardKinds) {
        Fail(place, "unknown kind " + value.dump() + " (1 to " + std::to_string(kHazardKinds) + ")");
    }
    return static_cast<int>(kind);
}

HazardEntry ReadHazard(const json& value, const Place& place) {
    if (!value.is_object()) Fail(place, "expected an object");
    HazardEntry hazard;
    // The kind comes first because it decides which other fields are allowed.
    hazard.kind = ReadHazardKind(RequiredField(value, place, "kind"), place.Field("kind"));
    // ReadHazardKind has limited the kind, so the index stays inside the table. A "goingLeft" on
    // kind 2 is reported as an unknown field.
    CheckFields(value, place, Join({"kind", "position", "rotation", "scale"}, kHazardKindFields[hazard.kind - 1]));
    hazard.position = Vec2Or(value, place, "position", glm::vec2(0.0f));
    hazard.rotation = NumberOr(value, place, "rotation", 0);
    hazard.scale = AtLeastOr(value, place, "scale", kSmallestSize, 1);
    // All the optionals are read whatever the kind: fields of other kinds were refused above, so
    // those simply stay empty.
    hazard.goingLeft = Optional(value, place, "goingLeft", ReadBool);
    hazard.goingRight = Optional(value, place, "goingRight", ReadBool);
    hazard.spinDirection = Optional(value, place, "spinDirection", ReadBool);
    hazard.enemyGrowing = Optional(value, place, "enemyGrowing", ReadBool);
    hazard.maxPower = Optional(value, place, "maxPower", ReadNumber);
    hazard.minPower = Optional(value, place, "minPower", ReadNumber);
    hazard.maxDistance = Optional(value, place, "maxDistance", ReadNumber);
    // Zero is refused along with negative values; a missing distance skips the test and leaves the
    // template's own.
    if (hazard.maxDistance && *hazard.maxDistance <= 0) Fail(place.Field("maxDistance"), "must be above 0");
    return hazard;
}

FinishLineEntry ReadFinishLine(const json& value, const Place& place) {
    CheckFields(value, place, {"position", "size"});
    FinishLineEntry line;
    line.position = Vec2Or(value, place, "position", glm::vec2(0.0f));
    line.size = ReadSize(RequiredField(value, place, "size"), place.Field("size"));
    return line;
}

PieceDefinition ReadPiece(const json& value, const Place& at) {
    if (!value.is_object()) Fail(at, "expected an object");
    PieceDefinition piece;
    // Until the name is known, messages point to the entry by its index in the file's list.
    piece.name = ReadString(RequiredField(value, at, "name"), at.Field("name"));
    piece.file = at.file;
    // From here messages name the piece, and field paths start anew from it: "walls[2]" instead of
    // "pieces[5].walls[2]".
    const Place place{at.file, piece.name, ""};
    CheckFields(value, place,
                {"name", "height", "wallColor", "walls", "platforms", "moving", "decorations", "spawners", "hazards", "finishLine"});
    piece.height = ReadNumber(RequiredField(value, place, "height"), place.Field("height"));
    if (piece.height <= 0) Fail(place.Field("height"), "must be above 0");
    // Read before the lists, because walls and moving parts without a colour of their own take
    // this one.
    const engine::Color wallColor = ColorOr(value, place, "wallColor", kDefaultWallColor);
    ForEach(value, place, "walls",
            [&](const json& entry, const Place& p) { piece.walls.push_back(ReadSolid(entry, p, wallColor, {})); });
    ForEach(value, place, "platforms", [&](const json& entry, const Place& p) {
        piece.platforms.push_back(ReadSolid(entry, p, kDefaultPlatformColor, {}));
    });
    ForEach(value, place, "moving",
            [&](const json& entry, const Place& p) { piece.moving.push_back(ReadMoving(entry, p, wallColor)); });
    ForEach(value, place, "decorations",
            [&](const json& entry, const Place& p) { piece.decorations.push_back(ReadDecoration(entry, p)); });
    ForEach(value, place, "spawners",
            [&](const json& entry, const Place& p) { piece.spawners.push_back(ReadSpawner(entry, p)); });
    ForEach(value, place, "hazards",
            [&](const json& entry, const Place& p) { piece.hazards.push_back(ReadHazard(entry, p)); });
    // The optional stays empty when the field is missing; whether a piece may or must have a
    // finish line is settled in CheckFinishLines.
    if (const json* line = FindField(value, "finishLine")) piece.finishLine = ReadFinishLine(*line, place.Field("finishLine"));
    return piece;
}

std::string LineAndColumn(std::string_view text, size_t offset) {
    const std::string_view before = text.substr(0, offset);
    const size_t lineStart = before.rfind('\n');
    const size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    return "line " + std::to_string(std::count(before.begin(), before.end(), '\n') + 1) + ", column " +
           std::to_string(column);
}

// Where the string that opens at `quote` ends (its closing quote, or the end of the text).
size_t StringEnd(std::string_view text, size_t quote) {
    for (size_t i = quote + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            // Skips the character after a backslash, so an escaped quote does not end the string
            // and an escaped backslash does not escape what follows it.
            ++i;
        } else if (text[i] == '"') {
            return i;
        }
    }
    // An unclosed string swallows the rest of the text, and the parser then reports it.
    return text.size();
}

// Accepts more than valid numbers, such as "1-2"; it just finds where a run of such characters
// ends.
bool IsNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// The parser takes any depth, but copying or printing a value recurses, so deep nesting is
// refused before parsing; so is a number no double holds, which the parser reports without
// saying where. Anything else malformed is left to the parser.
void CheckBeforeParsing(std::string_view text, const Place& file) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // Jumps to the closing quote, so brackets and digits inside strings are not counted;
            // the loop then steps past it.
            i = StringEnd(text, i);
        } else if (c == '[' || c == '{') {
            if (++depth > kDeepestNesting) {
                Fail(file, "malformed JSON: " + LineAndColumn(text, i) + ": nested more than " +
                               std::to_string(kDeepestNesting) + " deep");
            }
        } else if (c == ']' || c == '}') {
            // A surplus closing bracket can take the depth below zero, which does not matter: the
            // parser refuses the text at that point.
            --depth;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i;
            while (end < text.size() && IsNumberCharacter(text[end])) ++end;
            double number = 0;
            // Just the range error is acted on, for example for 1e999. Other results, and
            // characters left over after the number, are the parser's to judge.
            if (std::from_chars(text.data() + i, text.data() + end, number).ec == std::errc::result_out_of_range) {
                Fail(file, "malformed JSON: " + LineAndColumn(text, i) + ": number out of range");
            }
            // Back by one because the loop adds one. The run holds at least the character that
            // started it, so the scan moves forward.
            i = end - 1;
        }
    }
}

// The parser's message without the text it last read, which may be any part of the file.
std::string ParseProblem(const json::parse_error& error) {
    std::string what = error.what();
    // Cuts the library's leading tag, which ends in "] ", and keeps the readable part.
    what.erase(0, what.find("] ") + 2);
    const size_t lastRead = what.find("; last read: '");
    if (lastRead != std::string::npos) {
        // What follows the quoted text, if anything, is the parser's own "; expected ...".
        const size_t expected = what.rfind("'; expected ");
        const bool keepsExpected = expected != std::string::npos && expected > lastRead;
        // With an expectation, the cut ends just after the closing quote, so "...; last read: 'x';
        // expected y" becomes "...; expected y". Without one, the rest of the message goes.
        what.erase(lastRead, keepsExpected ? expected + 1 - lastRead : std::string::npos);
    }
    return what;
}

json ParseJson(const std::string& text, const Place& file) {
    CheckBeforeParsing(text, file);
    // The parse error has to be caught before its base class, or its position would be lost to the
    // general message. Fail does not return, so no path leaves without a value.
    try {
        return json::parse(text);
    } catch (const json::parse_error& error) {
        Fail(file, "malformed JSON: " + ParseProblem(error));
    } catch (const json::exception&) {
        Fail(file, "malformed JSON");
    }
}

// Reports trouble as text instead of throwing, because the caller knows which field named the file
// and adds that to the message.
LevelFileText ReadFromDisk(const fs::path& path, size_t mostBytes) {
    std::error_code error;
    // With the error code this does not throw; a failed query gives a status that is none of the
    // named types and ends as "unreadable file" below.
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) return {{}, "missing file"};
    if (fs::is_directory(status)) return {{}, "folder instead of a file"};
    // A pipe or a device could block or never end.
    if (fs::is_other(status)) return {{}, "not a plain file"};
    if (!fs::is_regular_file(status)) return {{}, "unreadable file"};
    std::ifstream stream(path, std::ios::binary);
    std::string text;
    char chunk[1 << 16];
    // The last chunk is usually short: read then fails but gcount still tells how much came, so it
    // is appended. The next round reads nothing and ends the loop.
    while (stream.read(chunk, sizeof chunk) || stream.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(stream.gcount()));
        // Stops after the first chunk that passes the limit, so a huge file costs at most one
        // chunk, 64 KiB, more than allowed.
        if (text.size() > mostBytes) break;  // the caller names the size
    }
    // Ending neither at the end of the file nor at the limit means that reading failed. A file
    // that could not be opened lands here too, as nothing was read and no end was seen.
    if (!stream.eof() && text.size() <= mostBytes) return {{}, "unreadable file"};
    return {std::move(text), {}};
}

// Takes an index from 0, so 0 gives "arcade_pool_01". The zero is fixed, which suits up to nine
// pools.
std::string PoolName(int pool) { return "arcade_pool_0" + std::to_string(pool + 1); }

// Also from index 0, but padded to two digits: 0 gives "challenge_01" and 9 gives "challenge_10".
std::string ChallengeName(int challenge) {
    const std::string number = std::to_string(challenge + 1);
    return "challenge_" + std::string(number.size() < 2 ? "0" : "") + number;
}

// Pools with the repeat rule need two pieces; pool 08 reaches its expert pieces from index 12.
size_t PoolMinimum(int pool) {
    // Switches on the number in the pool's name, so case 5 is the pool at index 4.
    switch (pool + 1) {
        case 5: return 0;
        case 4: case 6: case 7: return 2;
        // An index of 12 needs 13 entries before the first expert piece exists.
        case 8: return kFirstExpertIndex + 1;
        default: return 1;
    }
}

// Holds the state of one load and serves for one: Read moves the result out at the end. The steps
// build on each other, since names in the roles can be resolved only after the pieces are indexed.
// The source is kept by reference and must outlive the reader.
class TrackReader {
public:
    TrackReader(const fs::path& folder, const LevelFileSource& source)
        : folder(folder), source(source), track{(folder / kTrackFileName).string(), "", ""} {}

    LevelData Read() {
        const json manifest = ReadJsonFile(kTrackFileName, track);
        FieldList allowed{"pieceFiles", "startingPiece", "firstClimbPiece", "finishPiece"};
        // The views point into the member listNames, which lives as long as the reader.
        for (const std::string& name : listNames) allowed.push_back(name);
        CheckFields(manifest, track, allowed);
        ReadPieceFiles(manifest);
        ReadRoles(manifest);
        CheckHeights();
        CheckFinishLines();
        // Taken last, when the manifest and all the piece files have been added.
        data.digest = digest.Hex();
        return std::move(data);
    }

private:
    void ReadPieceFiles(const json& manifest) {
        ForEach(manifest, track, "pieceFiles", [&](const json& entry, const Place& at) {
            const fs::path relative = ReadPieceFilePath(entry, at);
            const Place file{(folder / relative).string(), "", ""};
            // A file that cannot be read is blamed on the manifest entry that names it, while
            // errors inside it are reported under its own path.
            const json pieces = ReadJsonFile(relative, at);
            CheckFields(pieces, file, {"pieces"});
            ForEach(pieces, file, "pieces", [&](const json& piece, const Place& p) { AddPiece(ReadPiece(piece, p)); });
        });
        // Covers a missing list, an empty list and files that define no pieces.
        if (data.pieces.empty()) Fail(track.Field("pieceFiles"), "no pieces");
    }

    // Track data names only files of its own folder.
    static fs::path ReadPieceFilePath(const json& value, const Place& at) {
        const fs::path path = ReadText(value, at, kLongestPath, "a file name");
        // Compares whole path components, so "a..b.json" passes and "x/../y.json" does not.
        const bool climbs = std::find(path.begin(), path.end(), fs::path("..")) != path.end();
        if (path.has_root_path() || climbs) Fail(at, "must name a file inside the levels folder, without \"..\"");
        return path;
    }

    // `from` is where the file was named, for the message when it cannot be read.
    json ReadJsonFile(const fs::path& relative, const Place& from) {
        const fs::path path = folder / relative;
        // The source is told how much is left so that it can stop early. The size is checked again
        // below, because the source comes from the caller and might return more.
        LevelFileText file = source(relative, bytesLeft);
        if (!file.problem.empty()) Fail(from, file.problem + " " + path.string());
        if (file.text.size() > bytesLeft) {
            Fail(from, "file too large (the level files may hold " + std::to_string(kMostDataBytes >> 20) +
                           " MiB in all) " + path.string());
        }
        // Cannot wrap below zero after the check above. The budget is shared, so a large file
        // leaves less for those after it.
        bytesLeft -= file.text.size();
        // The zero byte separates name and text, so that "ab" with "c" and "a" with "bc" feed
        // different bytes. It needs the explicit length of 1, as a plain literal would count as
        // empty. The generic form uses forward slashes on all platforms, which keeps the digest
        // the same.
        digest.Add(relative.generic_string()).Add(std::string_view("\0", 1)).Add(file.text);
        return ParseJson(file.text, Place{path.string(), "", ""});
    }

    void AddPiece(PieceDefinition piece) {
        // The index is the place the piece is about to take. If the name is already known, emplace
        // changes nothing and returns the earlier entry, whose file the message then names.
        const auto [known, added] = indexByName.emplace(piece.name, data.pieces.size());
        if (!added) {
            Fail({piece.file, piece.name, "name"}, "also defined in " + data.pieces[known->second].file);
        }
        // Must come before the move below, which leaves the piece's name unspecified.
        data.content.pieceHeights[piece.name] = piece.height;
        data.pieces.push_back(std::move(piece));
    }

    // Works only once ReadPieceFiles has filled the index. Names that pass here can be looked up
    // later without another check.
    std::string ReadPieceName(const json& value, const Place& at) const {
        const std::string name = ReadString(value, at);
        if (!indexByName.contains(name)) Fail(at, "unknown piece \"" + name + "\"");
        return name;
    }

    std::vector<std::string> ReadPieceList(const json& manifest, const std::string& key) const {
        const Place at = track.Field(key);
        // The key must be present even where an empty list is enough, as for pool 05. Repeated
        // names are accepted.
        const json& list = RequiredField(manifest, track, key);
        if (!list.is_array()) Fail(at, "expected an array of piece names");
        CheckLength(list, at);
        std::vector<std::string> names;
        for (size_t i = 0; i < list.size(); ++i) names.push_back(ReadPieceName(list[i], at.Index(i)));
        return names;
    }

    void ReadRoles(const json& manifest) {
        LevelContent& content = data.content;
        content.startingPiece = ReadPieceName(RequiredField(manifest, track, "startingPiece"), track.Field("startingPiece"));
        content.firstClimbPiece =
            ReadPieceName(RequiredField(manifest, track, "firstClimbPiece"), track.Field("firstClimbPiece"));
        content.finishPiece = ReadPieceName(RequiredField(manifest, track, "finishPiece"), track.Field("finishPiece"));
        for (int pool = 0; pool < kSurvivalPools; ++pool) {
            content.pools[pool] = ReadPieceList(manifest, PoolName(pool));
            // Counts entries and not distinct pieces. Heights are left to CheckHeights, which runs
            // after all the roles are read.
            if (content.pools[pool].size() < PoolMinimum(pool)) {
                Fail(track.Field(PoolName(pool)), "needs at least " + std::to_string(PoolMinimum(pool)) + " pieces, has " +
                                                      std::to_string(content.pools[pool].size()));
            }
        }
        for (int challenge = 0; challenge < kChallenges; ++challenge) {
            // Challenges have no minimum, so an empty list is accepted here.
            content.challenges[challenge] = ReadPieceList(manifest, ChallengeName(challenge));
        }
    }

    // Callers pass names that ReadPieceName has accepted, so the checked lookup finds them.
    const PieceDefinition& Piece(const std::string& name) const { return data.pieces[indexByName.at(name)]; }

    // A piece must fill exactly the spacing the build step gives its slot, or the track gaps or overlaps.
    void ExpectHeight(const std::string& name, float height, const std::string& slot) const {
        const PieceDefinition& piece = Piece(name);
        // An exact comparison: a height that is merely close would still leave a gap or an
        // overlap.
        if (piece.height != height) {
            // Printed through JSON because that gives enough digits to tell close values apart;
            // Number, with six digits, could show the two as equal.
            Fail({piece.file, name, "height"}, "is " + json(piece.height).dump() + " but " + slot + " needs " +
                                                   json(height).dump());
        }
    }

    void CheckHeights() const {
        const LevelContent& content = data.content;
        ExpectHeight(content.startingPiece, kNormalPieceHeight, "startingPiece");
        ExpectHeight(content.firstClimbPiece, kNormalPieceHeight, "firstClimbPiece");
        for (int pool = 0; pool < kSurvivalPools; ++pool) {
            for (size_t i = 0; i < content.pools[pool].size(); ++i) {
                // Just the last pool has expert pieces, from kFirstExpertIndex on. Its earlier
                // entries must have the normal height, so the order within that list matters.
                const bool expert = pool == kSurvivalPools - 1 && i >= size_t(kFirstExpertIndex);
                ExpectHeight(content.pools[pool][i], expert ? kExpertPieceHeight : kNormalPieceHeight,
                             PoolName(pool) + "[" + std::to_string(i) + "]");
            }
        }
        for (int challenge = 0; challenge < kChallenges; ++challenge) {
            for (size_t i = 0; i < content.challenges[challenge].size(); ++i) {
                ExpectHeight(content.challenges[challenge][i], kNormalPieceHeight,
                             ChallengeName(challenge) + "[" + std::to_string(i) + "]");
            }
        }
    }

    // Only the finish piece may end a round.
    void CheckFinishLines() const {
        // Goes over all defined pieces, including those that no role or list uses.
        for (const PieceDefinition& piece : data.pieces) {
            const bool finish = piece.name == data.content.finishPiece;
            if (finish && !piece.finishLine) Fail({piece.file, piece.name, "finishLine"}, "missing on the finish piece");
            if (!finish && piece.finishLine) Fail({piece.file, piece.name, "finishLine"}, "only the finish piece has one");
        }
    }

    static std::vector<std::string> ListNames() {
        std::vector<std::string> names;
        for (int pool = 0; pool < kSurvivalPools; ++pool) names.push_back(PoolName(pool));
        for (int challenge = 0; challenge < kChallenges; ++challenge) names.push_back(ChallengeName(challenge));
        return names;
    }

    // Declared before `track`, whose initialiser uses it: members are initialised in the order of
    // declaration.
    const fs::path folder;
    const LevelFileSource& source;
    size_t bytesLeft = kMostDataBytes;
    // Of every file read, in the order read, with its name.
    engine::Digest digest;
    const Place track;
    const std::vector<std::string> listNames = ListNames();
    // Maps a name to its index in data.pieces. An index stays valid when that vector grows, where
    // a pointer might not.
    std::map<std::string, size_t> indexByName;
    LevelData data;
};

bool IsFolder(const fs::path& path) {
    std::error_code error;
    // Any error, such as a missing parent folder, counts as "no folder", so the search goes on to
    // the next candidate.
    return fs::is_directory(path, error);
}

}  // namespace

std::filesystem::path FindLevelsFolder(const std::filesystem::path& executablePath,
                                       const std::filesystem::path& override) {
    // Returned without a look at the disk; a wrong folder shows up when its manifest cannot be
    // read.
    if (!override.empty()) return override;
    const fs::path executableFolder = executablePath.parent_path();
    // For a program at /opt/x/bin/game this tries the share folder under /opt/x first and then
    // data/levels next to the program; the first that exists wins.
    for (const fs::path& installed :
         {executableFolder / ".." / "share" / "fwump" / "levels", executableFolder / "data" / "levels"}) {
        // Removes the ".." step, so paths in messages read plainly.
        if (IsFolder(installed)) return installed.lexically_normal();
    }
    // The source tree is the last resort and is returned without a check.
    return fs::path(FWUMP_SOURCE_DIR) / "data" / "levels";
}

LevelData LoadLevelData(const std::filesystem::path& folder) {
    // Capturing the folder by reference is enough, because the load finishes before this call
    // returns.
    return LoadLevelData(folder, [&folder](const fs::path& relative, size_t mostBytes) {
        return ReadFromDisk(folder / relative, mostBytes);
    });
}

LevelData LoadLevelData(const std::filesystem::path& folder, const LevelFileSource& source) {
    // The reader is a temporary that lives to the end of this statement, which is long enough for
    // the references it holds.
    return TrackReader(folder, source).Read();
}
