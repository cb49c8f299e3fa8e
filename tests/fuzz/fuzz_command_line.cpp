// The command line: the input is the arguments after the program's name, with a NUL byte between two.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "engine/core/time.h"
#include "fuzz_input.h"

namespace {

using app::AppOptions;

// A run's length must always come to a frame count that fits, and a window must be one SDL can open.
bool WithinBounds(const AppOptions& options) {
    const double frameTime = options.HeadlessFrameTime();
    return options.seconds.value_or(0) <= AppOptions::kMostSeconds && options.frames.value_or(0) <= AppOptions::kMostFrames &&
           frameTime >= AppOptions::kSmallestFrameTime && frameTime <= engine::Time::kMaximumDeltaTime &&
           options.windowSize.width >= app::WindowSize::kSmallestWidth &&
           options.windowSize.height >= app::WindowSize::kSmallestHeight &&
           options.windowSize.width <= app::WindowSize::kLargestSide &&
           options.windowSize.height <= app::WindowSize::kLargestSide;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments = fuzz::SplitAtNul(data, size);
    arguments.insert(arguments.begin(), "fwump");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    const app::CommandLineResult result = app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    // Either options to run with, or an exit status with its text.
    if (result.options.has_value() == !result.message.empty()) __builtin_trap();
    if (result.options && !WithinBounds(*result.options)) __builtin_trap();
    return 0;
}
