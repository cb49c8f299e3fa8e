#pragma once

#include <string>
#include <string_view>

namespace engine {

// Turns the ways systems spell a locale ("zh-Hans", "zh_CN.UTF-8", "de-DE",
// "pt_BR@euro") into one form: lower-case language, then "_" and the upper-case
// region when there is one. A Chinese script without a region names its usual
// region (Hans: CN, Hant: TW).
class LanguageCode {
public:
    // Empty for "", "C" and "POSIX", which name no language.
    static std::string FromLocale(std::string_view locale);
    static std::string FromParts(std::string_view language, std::string_view country);
};

}  // namespace engine
