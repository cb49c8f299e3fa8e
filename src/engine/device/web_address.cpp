/*
 * Decides by spelling alone whether an address may be opened: no spaces or control characters,
 * then an http or https scheme in any letter case, then something other than a slash. AllowOpening
 * adds the log line for a refusal.
 */
#include "engine/device/web_address.h"

#include <cctype>

#include "engine/core/log.h"

namespace engine {

namespace {

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool HasControlOrSpace(std::string_view text) {
    for (char c : text) {
        // Unsigned, so that UTF-8 bytes from 0x80 up don't turn negative and count as control
        // characters.
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return true;
    }
    return false;
}

}  // namespace

bool WebAddress::IsOpenable(std::string_view url) {
    if (HasControlOrSpace(url)) return false;
    for (std::string_view scheme : {"http://", "https://"}) {
        // A host must follow the scheme.
        if (StartsWithIgnoringCase(url, scheme)) return url.size() > scheme.size() && url[scheme.size()] != '/';
    }
    return false;
}

bool WebAddress::AllowOpening(const std::string& url) {
    if (IsOpenable(url)) return true;
    Log::Warning("not opening \"" + url + "\": only http:// and https:// pages are opened");
    return false;
}

}  // namespace engine
