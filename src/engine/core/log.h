#pragma once

#include <functional>
#include <string>

namespace engine {

// One log for the whole program. Lines go to stderr unchanged, so lines the game
// defines ("UL: ...") read exactly as written; tests may capture them with a sink.
class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, const std::string&)>;

    static void Info(const std::string& line);
    static void Warning(const std::string& line);
    static void Error(const std::string& line);

    // Replaces the default stderr output; pass an empty sink to restore it.
    static void SetSink(Sink sink);
    static void SetQuiet(bool quiet);

private:
    static void Write(Level level, const std::string& line);
};

}  // namespace engine
