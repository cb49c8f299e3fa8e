// The board server's request readers on any bytes: each gives a request or a reason, never
// both, never a crash; a recording read is the one its base64 text spells.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "board/board_request.h"
#include "online/display_name.h"
#include "engine/storage/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto submission = board::ReadSubmission(text);
    if (submission.request.has_value() == !submission.error.empty()) __builtin_trap();
    if (submission.request) {
        const auto body = nlohmann::json::parse(text);
        if (engine::EncodeBase64(submission.request->recording) != body["recording"].get<std::string>()) __builtin_trap();
        if (!board::IsBoardNameShape(submission.request->board)) __builtin_trap();
    }

    const auto registration = board::ReadRegistration(text);
    if (registration.request.has_value() == !registration.error.empty()) __builtin_trap();
    if (registration.request && DisplayName::Problem(registration.request->name).empty() &&
        DisplayName::Key(registration.request->name).size() != registration.request->name.size()) {
        __builtin_trap();
    }

    const auto token = board::ReadBearerToken(text);
    if (token && ("Bearer " + token->Text()) != text) __builtin_trap();
    return 0;
}
