/*
 * Writes the manual page as roff source into a string stream. ManualPage lays out the fixed
 * sections and calls ManualOptions for the option table. Plain text passes through Roff on its way
 * in, while roff requests and font changes are written directly, since Roff would escape their
 * backslashes.
 */
#include "app/manual_page.h"

#include <sstream>

#include "app/command_line.h"

namespace app {
namespace {

// "-h,--help" reads "-h, --help" on the page.
std::string OptionNames(std::string_view names) {
    std::string shown;
    for (const char c : names) {
        shown += c;
        if (c == ',') shown += ' ';
    }
    return shown;
}

}  // namespace

std::string Roff(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\\') {
            // In roff a backslash starts an escape, and \e prints one.
            escaped += "\\e";
        } else if (c == '-') {
            // A bare hyphen may be typeset as a typographic one; \- keeps option names such as
            // --help fit for copying.
            escaped += "\\-";
        } else {
            escaped += c;
        }
    }
    // A dot or apostrophe at the start of a line marks a roff request. The zero-width \& in front
    // makes it text, so ".bak" becomes "\&.bak".
    if (!escaped.empty() && (escaped.front() == '.' || escaped.front() == '\'')) escaped.insert(0, "\\&");
    return escaped;
}

std::string ManualOptions(std::span<const OptionText> options) {
    std::ostringstream page;
    page << ".SH OPTIONS\n";
    std::string_view group;
    for (const OptionText& option : options) {
        // A heading is written whenever the group changes, so the options of one group must stand
        // together in the table or their heading appears twice.
        if (option.group != group) {
            group = option.group;
            page << ".SS " << Roff(group) << "\n";
        }
        // "-h,--help" comes out as "\-h, \-\-help" in bold.
        page << ".TP\n\\fB" << Roff(OptionNames(option.name)) << "\\fR";
        // An empty value name means there is no placeholder to print; the pointer itself must not
        // be null.
        if (*option.value != '\0') page << " \\fI" << Roff(option.value) << "\\fR";
        page << "\n" << Roff(option.help) << "\n";
    }
    return page.str();
}

std::string ManualPage(std::string_view date) {
    std::ostringstream page;
    page << ".TH FWUMP 6 \"" << Roff(date) << "\" \"fwump " << Roff(FWUMP_VERSION) << "\" \"Games\"\n"
         << ".SH NAME\nfwump \\- " << Roff("a one-tap arcade climber") << "\n"
         << ".SH SYNOPSIS\n.B fwump\n[\\fIOPTIONS\\fR]\n"
         << ".SH DESCRIPTION\n"
         << Roff("A small character climbs an endless vertical track. Its aim swings left and right and its boost "
                 "meter pulses; each tap turns it by the current aim and pushes it with the meter's strength. "
                 "Tap, click, Space, Return or gamepad A to fwump; Escape or gamepad B goes back. F9 shows and "
                 "hides the frame counter.")
         << "\n";
    page << ManualOptions(OptionTable());
    page << Roff(kRunLengthText) << "\n"
         << ".SH EXIT STATUS\n" << Roff(kExitStatusText) << "\n"
         << ".SH ENVIRONMENT\n"
         << ".TP\n.B FWUMP_DATA_DIR\n" << Roff("Folder for saved data when --data-dir is not given.") << "\n"
         << ".TP\n.B XDG_DATA_HOME\n" << Roff("Saved data goes to its fwump folder (normally ~/.local/share/fwump).")
         << "\n"
         << ".TP\n.B SDL_VIDEODRIVER\n"
         << Roff("offscreen draws without a display, which is how --screenshot works on a machine without one.")
         << "\n"
         << ".SH FILES\n"
         << ".TP\n.I ~/.local/share/fwump/\n"
         << Roff("Saved progress, settings and statistics; each file keeps its previous good copy as .bak.") << "\n"
         << ".TP\n.I /usr/share/fwump/\n"
         << Roff("Track data and the soundtrack, found beside the program's own folder (bin/../share/fwump).") << "\n";
    return page.str();
}

}  // namespace app
