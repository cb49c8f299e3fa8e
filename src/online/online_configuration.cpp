/*
 * Turns the JSON file of online-service settings into an OnlineConfiguration, or throws an
 * OnlineConfigurationError at the first problem, so no half-read configuration gets out. Find
 * picks the path, Load bounds and reads the file, and Parse walks the objects from the top. Each
 * object is wrapped in a Fields, whose Get notes the names asked for; RefuseOthers then rejects
 * the rest, so it has to run after the last Get on that object. The small readers check type and
 * range before a value is stored.
 */
#include "online/online_configuration.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::uintmax_t kMostBytes = 64 * 1024;
constexpr std::size_t kLongestId = 64;
constexpr std::size_t kLongestName = 32;

// Reads one object's fields by name, and refuses the fields nobody asked for.
class Fields {
public:
    Fields(const json& object, std::string path, const std::string& fileName)
        : object(object), path(std::move(path)), fileName(fileName) {
        // The parameter has been moved from by now, so the member is read through this->path. An
        // empty path stands for the top object.
        if (!object.is_object()) Fail(this->path.empty() ? "the file" : this->path, "must be an object");
    }

    const json& Get(const std::string& name) {
        // RefuseOthers treats a name missing from this set as unknown, so a new field must be read
        // through Get to be accepted.
        asked.insert(name);
        const auto found = object.find(name);
        if (found == object.end()) Fail(Name(name), "is missing");
        return *found;
    }
    std::string Name(const std::string& field) const { return path.empty() ? field : path + "." + field; }

    void RefuseOthers() const {
        for (const auto& [key, value] : object.items()) {
            if (!asked.contains(key)) Fail(Name(key), "is not a known field");
        }
    }

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw OnlineConfigurationError(fileName + ": " + field + " " + problem);
    }

private:
    // Both references are borrowed: the parsed document and the file name must outlive this
    // object. Values returned by Get point into the same document.
    const json& object;
    std::string path;
    const std::string& fileName;
    std::set<std::string> asked;
};

bool IsIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

std::string Id(Fields& fields, const json& value, const std::string& name) {
    if (!value.is_string()) fields.Fail(name, "must be a text");
    const std::string id = value.get<std::string>();
    if (id.empty() || id.size() > kLongestId || !std::ranges::all_of(id, IsIdCharacter)) {
        fields.Fail(name, "must be 1 to " + std::to_string(kLongestId) + " letters, digits, '_' or '-'");
    }
    return id;
}

template <std::size_t N>
std::array<std::string, N> IdList(Fields& parent, const std::string& field) {
    const json& list = parent.Get(field);
    const std::string name = parent.Name(field);
    // N comes from the caller, 13 boards or 20 achievements. The length must match exactly; for
    // the boards, the position in the list is the LeaderboardType value.
    if (!list.is_array() || list.size() != N) parent.Fail(name, "must be a list of " + std::to_string(N) + " ids");
    std::array<std::string, N> ids;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < N; ++i) {
        const std::string entry = name + "[" + std::to_string(i) + "]";
        ids[i] = Id(parent, list[i], entry);
        // The insertion reports false for an id already seen, so two positions cannot share one.
        if (!seen.insert(ids[i]).second) parent.Fail(entry, "repeats the id \"" + ids[i] + "\"");
    }
    return ids;
}

int32_t BoardValue(Fields& fields, const std::string& field) {
    const json& value = fields.Get(field);
    const bool whole = value.is_number_integer() || value.is_number_unsigned();
    // Read as 64 bits so that 2147483648 is seen and refused rather than cut to 32 bits. An
    // unsigned number past the signed 64-bit range turns negative and fails the first comparison;
    // 3.0 is parsed as a float and does not count as whole.
    if (!whole || value.get<int64_t>() < 0 || value.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
        fields.Fail(fields.Name(field), "must be a whole number from 0 to " +
                                            std::to_string(std::numeric_limits<int32_t>::max()));
    }
    return value.get<int32_t>();
}

// Printable, so that a name or an id never carries a control character into a label or a log line.
std::string PrintableText(Fields& fields, const std::string& field, std::size_t longest) {
    const json& value = fields.Get(field);
    const std::string name = fields.Name(field);
    if (!value.is_string()) fields.Fail(name, "must be a text");
    const std::string text = value.get<std::string>();
    // The cast matters where char is signed: the bytes of UTF-8 letters beyond ASCII would be
    // negative and look like control characters. Length is counted in bytes, so an accented letter
    // may take two.
    const bool printable = std::ranges::none_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    if (text.empty() || text.size() > longest || !printable) {
        fields.Fail(name, "must be 1 to " + std::to_string(longest) + " printable characters");
    }
    return text;
}

std::string Digits(Fields& fields, const std::string& field) {
    const json& value = fields.Get(field);
    const std::string name = fields.Name(field);
    if (!value.is_string()) fields.Fail(name, "must be a text of decimal digits");
    const std::string text = value.get<std::string>();
    const bool digits = std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    if (text.empty() || text.size() > kLongestId || !digits) fields.Fail(name, "must be 1 to 64 decimal digits");
    return text;
}

// A Steam id is a 64-bit number; as text, so that no reader rounds it.
uint64_t SteamId(Fields& fields, const std::string& field) {
    const std::string text = Digits(fields, field);
    uint64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // Digits lets through up to 64 digits, so overflow is caught here: 18446744073709551616, one
    // past the largest 64-bit value, is refused, as is 0.
    if (error != std::errc{} || end != text.data() + text.size() || id == 0) {
        fields.Fail(fields.Name(field), "must be a 64-bit Steam id");
    }
    return id;
}

OnlineConfiguration::Maker ReadMaker(Fields& top, const std::string& fileName) {
    Fields fields(top.Get("maker"), "maker", fileName);
    OnlineConfiguration::Maker maker;
    maker.name = PrintableText(fields, "name", kLongestName);
    maker.googlePlayId = Digits(fields, "googlePlayId");
    maker.steamId = SteamId(fields, "steamId");
    maker.referenceScore = BoardValue(fields, "referenceScore");
    fields.RefuseOthers();
    return maker;
}

uint32_t AppId(Fields& top, const std::string& fileName) {
    Fields fields(top.Get("steam"), "steam", fileName);
    const json& value = fields.Get("appId");
    const bool whole = value.is_number_unsigned() || value.is_number_integer();
    if (!whole || value.get<int64_t>() <= 0 || value.get<int64_t>() > std::numeric_limits<uint32_t>::max()) {
        fields.Fail("steam.appId", "must be a whole number from 1 to " +
                                       std::to_string(std::numeric_limits<uint32_t>::max()));
    }
    fields.RefuseOthers();
    return value.get<uint32_t>();
}

constexpr const char* kEnviroNames[] = {"Dev", "Stage", "Live"};

Enviro EnviroNamed(Fields& fields, const json& value, const std::string& name) {
    for (int index = 0; index < 3; ++index) {
        // The position in kEnviroNames is the Enviro value, so both must keep one order. The type
        // test comes first because get would throw the JSON library's own exception on a value
        // that is not a string.
        if (value.is_string() && value.get<std::string>() == kEnviroNames[index]) return static_cast<Enviro>(index);
    }
    // Fail never returns, so no value is needed after it.
    fields.Fail(name, "must be \"Dev\", \"Stage\" or \"Live\"");
}

std::vector<EnviroIds> Environments(Fields& epic, const std::string& fileName) {
    const json& list = epic.Get("environments");
    if (!list.is_array() || list.size() != 3) epic.Fail("epic.environments", "must list Dev, Stage and Live in that order");
    std::vector<EnviroIds> environments;
    for (std::size_t index = 0; index < list.size(); ++index) {
        const std::string path = "epic.environments[" + std::to_string(index) + "]";
        Fields entry(list[index], path, fileName);
        EnviroIds ids;
        ids.environment = EnviroNamed(entry, entry.Get("environment"), path + ".environment");
        // A list starting with "Stage" gives 1 at index 0 and fails. With exactly three entries
        // this also rules out repeats, so the result can be indexed by Enviro.
        if (static_cast<std::size_t>(ids.environment) != index) entry.Fail(path + ".environment", "is out of order");
        ids.sandbox = PrintableText(entry, "sandbox", kLongestId);
        ids.deployment = PrintableText(entry, "deployment", kLongestId);
        entry.RefuseOthers();
        environments.push_back(std::move(ids));
    }
    return environments;
}

OnlineConfiguration::Epic ReadEpic(Fields& top, const std::string& fileName) {
    Fields fields(top.Get("epic"), "epic", fileName);
    OnlineConfiguration::Epic epic;
    epic.productName = PrintableText(fields, "productName", kLongestId);
    epic.productVersion = PrintableText(fields, "productVersion", kLongestId);
    epic.productId = PrintableText(fields, "productId", kLongestId);
    epic.clientId = PrintableText(fields, "clientId", kLongestId);
    epic.environments = Environments(fields, fileName);
    epic.currentEnvironment = EnviroNamed(fields, fields.Get("currentEnvironment"), "epic.currentEnvironment");
    const json& developer = fields.Get("developerLogin");
    if (!developer.is_boolean()) fields.Fail("epic.developerLogin", "must be true or false");
    epic.developerLogin = developer.get<bool>();
    epic.developerToolAddress = PrintableText(fields, "developerToolAddress", kLongestId);
    fields.RefuseOthers();
    return epic;
}

}  // namespace

OnlineConfiguration OnlineConfiguration::Parse(std::string_view text, const std::string& fileName) {
    json document;
    try {
        // Only parsing sits in the try: the readers check each type before converting, so their
        // errors already carry a field name.
        document = json::parse(text);
    } catch (const json::exception& error) {  // bad syntax, or a number beyond any range
        throw OnlineConfigurationError(fileName + ": not JSON: " + error.what());
    }
    Fields top(document, "", fileName);
    OnlineConfiguration configuration;
    {
        Fields googlePlay(top.Get("googlePlay"), "googlePlay", fileName);
        configuration.googlePlayLeaderboards = IdList<kLeaderboardCount>(googlePlay, "leaderboards");
        configuration.googlePlayAchievements = IdList<kAchievementCount>(googlePlay, "achievements");
        googlePlay.RefuseOthers();
    }
    configuration.maker = ReadMaker(top, fileName);
    configuration.manualOrvoScore = BoardValue(top, "manualOrvoScore");
    configuration.steamAppId = AppId(top, fileName);
    configuration.epic = ReadEpic(top, fileName);
    // Comes last, after each top-level field has been asked for; any earlier, it would refuse
    // valid ones.
    top.RefuseOthers();
    return configuration;
}

OnlineConfiguration OnlineConfiguration::Load(const fs::path& file) {
    const std::string name = file.string();
    std::error_code error;
    // The error_code overloads report through error instead of throwing, so a failure leaves as an
    // OnlineConfigurationError with the file's name.
    if (!fs::is_regular_file(file, error)) throw OnlineConfigurationError(name + ": missing, or not a plain file");
    const std::uintmax_t size = fs::file_size(file, error);
    // Checked before reading, so a file found too large is not loaded into memory; exactly 65536
    // bytes still passes.
    if (error || size > kMostBytes) {
        throw OnlineConfigurationError(name + ": larger than " + std::to_string(kMostBytes) + " bytes, or unreadable");
    }
    std::ifstream stream(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    // A file that cannot be opened sets the fail bit without end-of-file and is refused here.
    if (!stream && !stream.eof()) throw OnlineConfigurationError(name + ": unreadable");
    return Parse(text, name);
}

fs::path OnlineConfiguration::Find(const fs::path& executablePath) {
    const fs::path folder = executablePath.parent_path();
    for (const fs::path& installed : {folder / ".." / "share" / "fwump" / kFileName, folder / "data" / kFileName}) {
        std::error_code error;
        // For /usr/bin/game the first candidate is /usr/bin/../share/fwump/online.json, which
        // comes back as /usr/share/fwump/online.json.
        if (fs::is_regular_file(installed, error)) return installed.lexically_normal();
    }
    // Returned without a look at the disk; Load throws if nothing is there.
    return fs::path(FWUMP_SOURCE_DIR) / "data" / kFileName;
}
