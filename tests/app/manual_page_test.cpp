/*
 * Checks the generated manual page as roff source: the title line, the option table and the exit
 * status text must appear in it, and lines that roff would take as control lines must be known
 * requests.
 */
#include "app/manual_page.h"

#include <gtest/gtest.h>

#include <string>

#include "app/command_line.h"

namespace {

// The page's spelling of a text: roff prints "\-" as a hyphen.
std::string AsRoff(const std::string& text) {
    std::string roff;
    for (const char c : text) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    return roff;
}

TEST(ManualPage, DescribesEveryOptionOfTheTable) {
    const std::string page = app::ManualPage("2026-12-25");
    // rfind with position 0 matches at the very start or not at all. The date's hyphens are
    // escaped like the others.
    EXPECT_EQ(page.rfind(".TH FWUMP 6 \"2026\\-12\\-25\" \"fwump " FWUMP_VERSION "\"", 0), 0u) << page.substr(0, 80);
    for (const app::OptionText& option : app::OptionTable()) {
        const std::string names = option.name;
        const std::string shown = names == "-h,--help" ? "-h, --help" : names;
        EXPECT_NE(page.find("\\fB" + AsRoff(shown) + "\\fR"), std::string::npos) << option.name;
        EXPECT_NE(page.find(AsRoff(option.help)), std::string::npos) << option.name;
    }
    EXPECT_NE(page.find(AsRoff(app::kExitStatusText)), std::string::npos);
}

TEST(ManualPage, NoTextLineReadsAsARequest) {
    const std::string page = app::ManualPage("2026-12-25");
    size_t lineStart = 0;
    while (lineStart < page.size()) {
        const size_t lineEnd = page.find('\n', lineStart);
        const std::string line = page.substr(lineStart, lineEnd - lineStart);
        if (line.starts_with("'")) ADD_FAILURE() << line;
        if (line.starts_with(".")) {
            // The name between the dot and the first space: in ".TH FWUMP" the space is at 3, so
            // two characters are taken, TH.
            const std::string request = line.substr(1, line.find(' ') - 1);
            EXPECT_TRUE(request == "TH" || request == "SH" || request == "SS" || request == "TP" || request == "B" ||
                        request == "I")
                << line;
        }
        lineStart = lineEnd + 1;
    }
}

}  // namespace
