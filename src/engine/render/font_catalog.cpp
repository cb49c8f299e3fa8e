#include "engine/render/font_catalog.h"

#include <array>

namespace engine {

namespace {

struct FontFile {
    const char* relativePath;
    const char* package;
};

// Noto Sans covers Latin and Cyrillic; the CJK collection covers Chinese, Japanese
// and Korean; DejaVu Sans catches stray symbols either of them lacks.
constexpr FontFile kPrimaryFont = {"truetype/noto/NotoSans-Bold.ttf", "fonts-noto-core"};
constexpr FontFile kCjkFont = {"opentype/noto/NotoSansCJK-Bold.ttc", "fonts-noto-cjk"};
constexpr FontFile kSymbolFont = {"truetype/dejavu/DejaVuSans-Bold.ttf", "fonts-dejavu-core"};
constexpr std::array<FontFile, 3> kAllFonts = {kPrimaryFont, kCjkFont, kSymbolFont};

// Every face of the CJK collection holds every glyph; they differ in regional forms.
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
    return {
        Face(kPrimaryFont.relativePath, 0),
        Face(kCjkFont.relativePath, CjkFaceIndex(script)),
        Face(kSymbolFont.relativePath, 0),
    };
}

std::vector<std::string> FontCatalog::MissingFiles() const {
    std::vector<std::string> missing;
    for (const FontFile& font : kAllFonts) {
        const std::filesystem::path path = fontRoot / font.relativePath;
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            missing.push_back(path.string() + " (Debian package " + font.package + ")");
        }
    }
    return missing;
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
