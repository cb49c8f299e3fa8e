#include "engine/render/font_catalog.h"

namespace engine {

namespace {

struct FontFile {
    const char* relativePath;
    const char* package;
};

// The Noto Sans CJK collection alone holds every glyph of the game's languages: Latin and
// Cyrillic beside Chinese, Japanese and Korean. One file keeps the font packages small.
constexpr FontFile kFont = {"opentype/noto/NotoSansCJK-Bold.ttc", "fonts-noto-cjk"};

// Every face of the collection holds every glyph; they differ in regional forms.
int CjkFaceIndex(Script script) {
    constexpr int kJapanese = 0;
    constexpr int kKorean = 1;
    constexpr int kSimplifiedChinese = 2;
    constexpr int kTraditionalChinese = 3;
    switch (script) {
        case Script::Japanese: return kJapanese;
        case Script::Korean: return kKorean;
        case Script::TraditionalChinese: return kTraditionalChinese;
        case Script::SimplifiedChinese:
        case Script::Latin:
        case Script::Cyrillic: break;
    }
    return kSimplifiedChinese;
}

}  // namespace

FontCatalog::FontCatalog(std::filesystem::path fontRoot) : fontRoot(std::move(fontRoot)) {}

std::vector<FontFace> FontCatalog::FontsForScript(Script script) const {
    return {Face(kFont.relativePath, CjkFaceIndex(script))};
}

std::vector<std::string> FontCatalog::MissingFiles() const {
    const std::filesystem::path path = fontRoot / kFont.relativePath;
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return {};
    return {path.string() + " (Debian package " + kFont.package + ")"};
}

std::string FontCatalog::MissingFilesReport() const {
    const std::vector<std::string> missing = MissingFiles();
    if (missing.empty()) {
        return {};
    }
    std::string report = "font files missing, text will show empty boxes:";
    for (const std::string& line : missing) {
        report += "\n  " + line;
    }
    return report;
}

FontFace FontCatalog::Face(const char* relativePath, int faceIndex) const {
    return {(fontRoot / relativePath).string(), faceIndex};
}

}  // namespace engine
