/*
 * Every line goes through Write to the sink if one is set and otherwise to stderr, where quiet
 * mode drops Info lines; both settings are function-local statics, so they are ready even when
 * another static's initializer logs.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {

namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
bool& QuietFlag() {
    static bool quiet = false;
    return quiet;
}
}  // namespace

void Log::Info(const std::string& line) { Write(Level::Info, line); }
void Log::Warning(const std::string& line) { Write(Level::Warning, line); }
void Log::Error(const std::string& line) { Write(Level::Error, line); }

void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }
void Log::SetQuiet(bool quiet) { QuietFlag() = quiet; }

void Log::Write(Level level, const std::string& line) {
    if (CurrentSink()) {
        CurrentSink()(level, line);
        return;
    }
    if (QuietFlag() && level == Level::Info) return;
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace engine
