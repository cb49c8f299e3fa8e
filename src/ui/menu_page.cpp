/*
 * Finds pages and entries by kind, number or name and moves selections to a hovered button.
 * Lookups return the first match in table order as a pointer into the table, so it lasts only as
 * long as the table is unchanged, or null when nothing matches.
 */
#include "ui/menu_page.h"

#include <algorithm>

#include "ui/menu_state.h"

MenuAction MenuEntry::ActionNamed(std::string_view buttonName) const {
    // Side names may be null, and a null pointer must not be compared with a string_view.
    const auto is = [buttonName](const char* side) { return side && side == buttonName; };
    if (is(name)) return action;
    if (is(left)) return leftAction;
    if (is(right)) return rightAction;
    return nullptr;
}

const MenuEntry* MenuPage::EntryNumbered(float number) const {
    const auto found = std::ranges::find(entries, number, &MenuEntry::number);
    return found == entries.end() ? nullptr : &*found;
}

const MenuEntry* MenuPage::EntryNamed(std::string_view name) const {
    const auto found = std::ranges::find_if(entries, [name](const MenuEntry& entry) { return entry.name == name; });
    return found == entries.end() ? nullptr : &*found;
}

const MenuPage* FindPage(std::span<const MenuPage> pages, NavigatedMenu kind) {
    const auto found = std::ranges::find(pages, kind, &MenuPage::kind);
    return found == pages.end() ? nullptr : &*found;
}

namespace {

bool Answers(const MenuEntry& entry, std::string_view buttonName) {
    const auto is = [buttonName](const char* name) { return name && name == buttonName; };
    return is(entry.name) || is(entry.left) || is(entry.right);
}

}  // namespace

void ApplyHover(std::span<const MenuPage> pages, MenuState& menu, std::string_view buttonName) {
    for (const MenuPage& page : pages) {
        for (const MenuEntry& entry : page.entries) {
            // The loops do not stop at a match, so when several entries of a page answer, the last
            // one is selected.
            if (Answers(entry, buttonName)) menu.*page.selection = entry.number;
        }
    }
}
