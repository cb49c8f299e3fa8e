#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The writing system a text is in. It decides which regional glyph forms of the
// shared CJK font collection are preferred.
enum class Script { Latin, Cyrillic, SimplifiedChinese, TraditionalChinese, Japanese, Korean };

// One face of a font file; collections (.ttc) hold several faces.
struct FontFace {
    std::string path;
    int faceIndex = 0;

    bool operator==(const FontFace&) const = default;
};

// Picks the installed system fonts of each script, as the ordered fallback list the text
// rasterizer takes.
class FontCatalog {
public:
    static constexpr const char* kSystemFontRoot = "/usr/share/fonts";

    explicit FontCatalog(std::filesystem::path fontRoot = kSystemFontRoot);

    std::vector<FontFace> FontsForScript(Script script) const;

    // Every file any script needs that is not on disk, each with the package it comes from.
    std::vector<std::string> MissingFiles() const;
    // Empty when every file is installed; otherwise one readable paragraph.
    std::string MissingFilesReport() const;

private:
    FontFace Face(const char* relativePath, int faceIndex) const;

    std::filesystem::path fontRoot;
};

}  // namespace engine
