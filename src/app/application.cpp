#include "app/application.h"

#include <iostream>

#include "app/game_setup.h"
#include "app/headless_runner.h"
#include "app/quit_signal.h"
#include "app/replay_runner.h"
#include "app/script.h"
#include "app/windowed_runner.h"
#include "engine/storage/background_writer.h"

namespace app {
namespace {

std::optional<Script> LoadScript(const AppOptions& options) {
    if (options.scriptFile.empty()) return Script();
    ScriptParseResult loaded = Script::Load(options.scriptFile);
    if (!loaded.script) {
        std::cerr << "fwump: " << loaded.error << "\n";
        return std::nullopt;
    }
    const ScriptEvent* screenshot = loaded.script->FirstWith(ScriptCommand::Screenshot);
    if (options.headless && screenshot) {
        std::cerr << "fwump: " << options.scriptFile.string() << " line " << screenshot->line
                  << ": screenshot needs a picture; headless runs draw none (run without --headless)\n";
        return std::nullopt;
    }
    return loaded.script;
}

}  // namespace

int Application::Run(int argc, const char* const* argv) {
    const CommandLineResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
        return parsed.exitCode;
    }
    return Run(*parsed.options);
}

int Application::Run(const AppOptions& options) {
    std::optional<Script> script = LoadScript(options);
    if (!script) return CommandLineResult::kUsageError;
    const std::optional<LevelData> levels = GameSetup::LoadLevels(options);
    if (!levels) return CommandLineResult::kUsageError;
    // A replay keeps nothing and reaches no online service, so it needs neither a data folder nor
    // the online configuration.
    if (!options.replayFile.empty()) return ReplayRunner::Run(options, *levels);
    if (!GameSetup::LoadOnlineConfiguration()) return CommandLineResult::kUsageError;
    const auto folder = GameSetup::DataFolder(options);
    if (!folder.IsOk()) {
        std::cerr << "fwump: data folder: " << folder.Error() << "\n";
        return kCannotStart;
    }
    AppOptions run = options;
    run.dataDir = folder.Value();
    InstallQuitSignalHandlers();
    const int status = run.headless ? HeadlessRunner::Run(run, std::move(*script), *levels)
                                    : WindowedRunner::Run(run, std::move(*script), *levels);
    // The last saves are on their way to the disk: the program ends once they are there, and
    // says so when one could not be written.
    engine::BackgroundWriter::Shared().WaitForPendingWrites();
    return status;
}

}  // namespace app
