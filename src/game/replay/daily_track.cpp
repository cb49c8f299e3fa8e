/*
 * Checks the date of a daily track and derives from its text a 32-bit seed and a board name. The
 * calendar types serve to validate a date and to format today's; the date itself travels as ten
 * characters of text.
 */
#include "game/replay/daily_track.h"

#include <charconv>
#include <chrono>
#include <cstdio>

#include "engine/core/digest.h"

namespace {

std::optional<int> Digits(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end is compared too: "12x"
    // gives nullopt, not 12.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string DateText(const std::chrono::year_month_day& day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return text;
}

}  // namespace

std::optional<std::string> DailyTrack::ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Digits would accept a minus sign, so each digit place is checked first; "2027-01--1" fails
    // here.
    for (const std::size_t at : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
        if (text[at] < '0' || text[at] > '9') return std::nullopt;
    }
    const auto year = Digits(text.substr(0, 4));
    const auto month = Digits(text.substr(5, 2));
    const auto day = Digits(text.substr(8, 2));
    const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    // ok() refuses days the calendar lacks, such as 2027-02-29.
    if (!date.ok() || *year < 1970) return std::nullopt;
    return std::string(text);
}

std::string DailyTrack::TodayUtc() {
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    return DateText(std::chrono::year_month_day(today));
}

std::uint32_t DailyTrack::Seed(std::string_view date) {
    const std::uint64_t digest = engine::Digest().Add("fwump daily track ").Add(date).Value();
    // The upper half is folded into the lower, so both halves of the digest shape the seed.
    return static_cast<std::uint32_t>(digest ^ (digest >> 32));
}

std::string DailyTrack::BoardName(std::string_view date) { return "Daily-" + std::string(date); }
