// The game's readers of a leaderboard server's answers on any status and bytes: each gives an
// answer of its kind or throws BoardServerError, never anything else, never a crash; a page it
// gives holds display names in rank order.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "online/board_server_answer.h"
#include "online/display_name.h"

namespace {

template <class Read>
void Try(Read read) {
    try {
        read();
    } catch (const BoardServerError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte picks the status: the successes, the refusals, and others.
    constexpr int kStatuses[] = {200, 201, 204, 301, 400, 401, 404, 409, 413, 422, 429, 500, 503, 999};
    const int status = kStatuses[data[0] % std::size(kStatuses)];
    const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);

    Try([&] {
        const std::string token = BoardServerAnswer::ReadRegistration(status, body);
        if (token.empty()) __builtin_trap();
    });
    Try([&] {
        const ServerSubmission submission = BoardServerAnswer::ReadSubmission(status, body);
        if (!DisplayName::Problem(submission.record.name).empty()) __builtin_trap();
    });
    Try([&] {
        const std::vector<ServerRecord> page = BoardServerAnswer::ReadPage(status, body);
        if (page.size() > BoardServerAnswer::kMostRecords) __builtin_trap();
        for (std::size_t i = 0; i < page.size(); ++i) {
            if (!DisplayName::Problem(page[i].name).empty() || page[i].rank < 1) __builtin_trap();
            if (i > 0 && page[i].rank < page[i - 1].rank) __builtin_trap();
        }
    });
    return 0;
}
