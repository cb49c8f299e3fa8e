/*
 * Keeps a map of typed values in step with a line-based text file. Load prefers text still waiting
 * in the writer, then the file, then its backup; the text from any of them goes through Parse into
 * a Snapshot, which Take moves into the members. Accessors call LoadOnce first, so a change is
 * made on top of stored values. Save formats the whole map and submits it as one update, while
 * RecoverFromBackup submits the repairs a damaged or missing file needs.
 */
#include "engine/storage/typed_value_file.h"

#include <array>
#include <charconv>
#include <string_view>

#include "engine/core/log.h"
#include "engine/storage/text_token.h"

namespace engine {

namespace {

constexpr std::string_view kIntType = "int";
constexpr std::string_view kFloatType = "float";
constexpr std::string_view kStringType = "string";

// to_chars writes no terminating null, so the string is cut at result.ptr. The buffer is ample: an
// int32 takes at most 11 characters.
template <typename Number>
std::string NumberText(Number number) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number number{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be the number: "0.8" read as an int stops at the point and is refused,
    // as is a value out of range.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// Escaping name and text keeps the two separating spaces the only ones in the line; an empty text
// becomes "" so that the third field is never blank.
std::string ValueLine(const std::string& name, const StoredValue& value) {
    std::string line = TextToken::Escape(name) + ' ';
    if (auto integer = std::get_if<std::int32_t>(&value)) {
        line += std::string(kIntType) + ' ' + NumberText(*integer);
    } else if (auto real = std::get_if<float>(&value)) {
        line += std::string(kFloatType) + ' ' + NumberText(*real);
    } else {
        line += std::string(kStringType) + ' ' + TextToken::Escape(std::get<std::string>(value));
    }
    return line + '\n';
}

std::optional<StoredValue> ParseValue(std::string_view type, std::string_view text) {
    if (type == kIntType) {
        if (auto integer = ParseNumber<std::int32_t>(text)) return *integer;
    } else if (type == kFloatType) {
        if (auto real = ParseNumber<float>(text)) return *real;
    } else if (type == kStringType) {
        if (auto string = TextToken::Unescape(text)) return *string;
    }
    return std::nullopt;
}

// Exactly three space-separated fields, or nothing.
std::optional<std::array<std::string_view, 3>> SplitFields(std::string_view line) {
    std::array<std::string_view, 3> fields;
    // Cuts off two fields and leaves the rest as the third: "volume float 0.8" gives volume, float
    // and 0.8. A doubled or trailing space leaves one space too many, and the line is refused.
    for (size_t i = 0; i < 2; ++i) {
        size_t space = line.find(' ');
        if (space == std::string_view::npos) return std::nullopt;
        fields[i] = line.substr(0, space);
        line.remove_prefix(space + 1);
    }
    if (line.find(' ') != std::string_view::npos) return std::nullopt;
    fields[2] = line;
    return fields;
}

// Reads one "name type value" line into `values`, or names it in `badEntries`.
void ParseLine(std::string_view line, int lineNumber, std::map<std::string, StoredValue>& values,
               std::vector<std::string>& badEntries) {
    auto fields = SplitFields(line);
    auto name = fields ? TextToken::Unescape((*fields)[0]) : std::nullopt;
    if (!name) {
        // Without a readable name, the line number is all that can point to the entry.
        badEntries.push_back("line " + std::to_string(lineNumber));
        return;
    }
    auto value = ParseValue((*fields)[1], (*fields)[2]);
    if (!value) {
        badEntries.push_back(*name);
        return;
    }
    // When a name occurs twice, the later line wins.
    values[*name] = std::move(*value);
}

}  // namespace

TypedValueFile::TypedValueFile(std::filesystem::path path, std::string header, BackgroundWriter& writer)
    : file(std::move(path)), header(std::move(header)), writer(&writer) {}

bool TypedValueFile::IsStoredAt(const std::filesystem::path& path, const std::string& header,
                                const BackgroundWriter& writer) {
    const AtomicFile stored(path);
    // The backup is read only when there is neither a pending write nor a file; a file counts even
    // if it holds no values.
    if (writer.Pending(path) || stored.Exists()) return true;
    auto backup = ReadSnapshot(stored.BackupPath(), header);
    return backup.IsOk() && !backup.Value().HoldsNothing();
}

LoadResult TypedValueFile::Load() {
    // Set before anything is read, so a missing or unreadable file is not tried again on each
    // access; only an explicit Load reads anew.
    loaded = true;
    values.clear();
    badEntries.clear();
    writer->ReportNotesOf(file.Path());
    // Text still on its way is newer than the disk, and reading the file now would bring back old
    // values. If it does not parse, the load goes on to the disk.
    if (auto pending = writer->Pending(file.Path())) {
        auto snapshot = Parse(std::move(*pending), header);
        if (snapshot.IsOk()) {
            Take(std::move(snapshot.Value()));
            return {LoadOutcome::Loaded, ""};
        }
    }
    const bool filePresent = file.Exists();
    if (!filePresent && !file.BackupExists()) return {LoadOutcome::Missing, ""};
    // With no file in place there is nothing to keep aside, hence false.
    if (!filePresent) return RecoverFromBackup("is missing", false);
    auto snapshot = ReadSnapshot(file.Path(), header);
    if (!snapshot.IsOk()) return RecoverFromBackup("is unreadable (" + snapshot.Error() + ")", true);
    // Beside a backup, a file without values is one a kill or a full disk cut short.
    if (snapshot.Value().HoldsNothing() && file.BackupExists()) return RecoverFromBackup("holds no values", true);
    Take(std::move(snapshot.Value()));
    ReportBadEntries();
    return {LoadOutcome::Loaded, ""};
}

void TypedValueFile::LoadOnce() {
    if (!loaded) Load();
}

void TypedValueFile::Take(Snapshot snapshot) {
    values = std::move(snapshot.values);
    badEntries = std::move(snapshot.badEntries);
}

LoadResult TypedValueFile::RecoverFromBackup(const std::string& problem, bool filePresent) {
    std::string what = file.Path().string() + " " + problem;
    FileUpdate update;
    update.keepFileAside = filePresent;
    auto backup = ReadSnapshot(file.BackupPath(), header);
    LoadOutcome outcome = LoadOutcome::RecoveredFromBackup;
    // Entries that failed to parse count as content, so a backup with only bad lines is still
    // taken and its names are reported.
    if (backup.IsOk() && !backup.Value().HoldsNothing()) {
        what += "; loaded the backup " + file.BackupPath().string();
        // Back under the real name, so that a run which never saves still finds it next launch.
        update.contents = backup.Value().bytes;
        Take(std::move(backup.Value()));
        ReportBadEntries();
    } else {
        outcome = LoadOutcome::StartedEmpty;
        if (file.BackupExists()) {
            update.moveBackupAside = true;
            what += "; the backup is unusable too (" + (backup.IsOk() ? "it holds no values" : backup.Error()) + ")";
        } else {
            what += "; there is no backup";
        }
        what += ", using defaults";
    }
    // Submitted in both outcomes: either the backup's text goes back under the real name, or only
    // the unusable files are moved aside.
    writer->Submit(file.Path(), std::move(update));
    if (outcome == LoadOutcome::StartedEmpty) {
        Log::Error(what);
    } else {
        Log::Warning(what);
    }
    return {outcome, what};
}

Result<TypedValueFile::Snapshot> TypedValueFile::ReadSnapshot(const std::filesystem::path& path,
                                                               const std::string& header) {
    auto bytes = AtomicFile(path).Read();
    if (!bytes.IsOk()) return StorageError{bytes.Error()};
    return Parse(std::move(bytes.Value()), header);
}

Result<TypedValueFile::Snapshot> TypedValueFile::Parse(std::string bytes, const std::string& header) {
    Snapshot snapshot;
    // The views point into bytes, so bytes may be moved into the snapshot only after the last line
    // is parsed.
    std::string_view rest = bytes;
    size_t headerEnd = rest.find('\n');
    if (rest.substr(0, headerEnd) != header) return StorageError{"first line is not \"" + header + "\""};
    // A header without a line break is the whole text; the rest is then empty and the snapshot
    // holds nothing.
    rest.remove_prefix(headerEnd == std::string_view::npos ? rest.size() : headerEnd + 1);
    int lineNumber = 1;
    while (!rest.empty()) {
        ++lineNumber;
        size_t lineEnd = rest.find('\n');
        std::string_view line = rest.substr(0, lineEnd);
        rest.remove_prefix(lineEnd == std::string_view::npos ? rest.size() : lineEnd + 1);
        if (!line.empty()) ParseLine(line, lineNumber, snapshot.values, snapshot.badEntries);
    }
    snapshot.bytes = std::move(bytes);
    return snapshot;
}

void TypedValueFile::ReportBadEntries() const {
    for (const auto& entry : badEntries) {
        Log::Warning(file.Path().string() + ": cannot read the value of " + entry + ", it keeps its default");
    }
}

Status TypedValueFile::Save() {
    // Loading first keeps a Save without earlier access from replacing stored values with an empty
    // map.
    LoadOnce();
    FileUpdate update;
    update.contents = Format();
    writer->Submit(file.Path(), std::move(update));
    writer->ReportNotesOf(file.Path());
    return Status::Ok();
}

Status TypedValueFile::Delete() {
    // Cancelled before the removal, so that a waiting write does not bring the file back.
    writer->Cancel(file.Path());
    Status status = file.Remove();
    // On failure the values in memory stay as they were.
    if (!status.IsOk()) return status;
    values.clear();
    badEntries.clear();
    // The empty state is now the true one, so the next access need not look at the disk.
    loaded = true;
    return Status::Ok();
}

bool TypedValueFile::Has(const std::string& name) {
    LoadOnce();
    return values.contains(name);
}

void TypedValueFile::Set(const std::string& name, StoredValue value) {
    LoadOnce();
    values[name] = std::move(value);
}

void TypedValueFile::Erase(const std::string& name) {
    LoadOnce();
    values.erase(name);
}

void TypedValueFile::Clear() {
    // Loads even though the values are dropped at once; otherwise the next access would load them
    // back.
    LoadOnce();
    values.clear();
}

const std::vector<std::string>& TypedValueFile::BadEntries() {
    LoadOnce();
    return badEntries;
}

std::string TypedValueFile::Format() const {
    std::string text = header + '\n';
    // The map is sorted by name, so equal values give the same text whatever order they were set
    // in.
    for (const auto& [name, value] : values) text += ValueLine(name, value);
    return text;
}

}  // namespace engine
