/*
 * Builds one Recording per round and hands it on. The static entry points reach the live recorder
 * through the game context and do nothing when there is none. Begin fills `current` with a header,
 * Saw gathers events in `frameInput`, and Update moves them into one frame per engine frame. End
 * adds the outcome, moves `current` to `last` and passes it to the kept recordings and the board
 * server. An empty `current` means nothing is being recorded, either between rounds or after a
 * round outgrew the limits.
 */
#include "game/replay/round_recorder.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "game/replay/recording_file.h"
#include "online/board_server_link.h"
#include "online/online_services.h"
#include "presentation/build_record.h"

namespace {

// Room taken for a round's frames as it begins, so that the recording does not move in memory
// (allocating mid-frame) during the first minutes of play.
constexpr std::size_t kFramesReserved = 10 * 60 * 60;

glm::ivec2 Pixels(glm::vec2 size) { return {static_cast<int>(size.x), static_cast<int>(size.y)}; }

// Challenge is tested first and so wins over daily; whatever is neither counts as survival.
RecordedMode ModeOf(const GameContext& game) {
    if (game.menu.playingChallenge) return RecordedMode::Challenge;
    return game.daily.playingDaily ? RecordedMode::Daily : RecordedMode::Survival;
}

// Every round goes to the leaderboard server when one is set.
BoardServerLink* BoardServerOf(GameContext& game) {
    const std::shared_ptr<OnlineServices>& online = game.Services().online;
    return online ? online->boardServer : nullptr;
}

}  // namespace

const char* RoundRecorder::Version() { return FWUMP_VERSION; }
const char* RoundRecorder::Build() {
    // Static, because the returned pointer must outlive the call; the record is read once, on
    // first use.
    static const std::string number = LoadPackagedBuildRecord().value_or(BuildRecord{}).BuildNumber;
    return number.c_str();
}

void RoundRecorder::Awake() {
    game().roundRecorder = this;
    input().SetObserver(this);
}

void RoundRecorder::OnDestroy() {
    // Another recorder may have taken the place since; its registration is left alone.
    if (game().roundRecorder == this) game().roundRecorder = nullptr;
    input().SetObserver(nullptr);
}

void RoundRecorder::Saw(const engine::InputEvent& event) { frameInput.push_back(event); }

void RoundRecorder::RoundStarted(GameContext& game) {
    if (game.roundRecorder) game.roundRecorder->Begin();
}

void RoundRecorder::RoundEnded(GameContext& game, bool won) {
    if (game.roundRecorder) game.roundRecorder->End(won);
}

// The input of the frame the round began in is already in the input the header carries.
void RoundRecorder::Begin() {
    current = Recording{Header(), {}, {}};
    current->frames.reserve(kFramesReserved);
    frameInput.clear();
    screenSize = current->header.screenSize;
    startTime = time().time;
    // Marks the current frame as done: a round begun in frame 500 records its first frame in 501.
    lastFrameAdded = time().frameCount;
    ++roundsBegun;
    if (BoardServerLink* server = BoardServerOf(game())) server->RoundBegun(current->header);
}

RecordingHeader RoundRecorder::Header() const {
    RecordingHeader header;
    header.version = Version();
    header.build = Build();
    header.levelDigest = game().levelDigest;
    header.flavour = game().flavour;
    header.mode = ModeOf(game());
    header.challenge = header.mode == RecordedMode::Challenge ? save().currentChallenge : 0;
    header.character = header.mode == RecordedMode::Challenge ? save().currentChallenge : save().currentPlayer;
    if (header.mode == RecordedMode::Daily) header.dailyDate = game().daily.date;
    // The round's seed must be drawn before RoundStarted is called, or the header would carry the
    // previous round's.
    header.seed = game().roundRandom.Seed();
    header.screenSize = Pixels(engine().render().ScreenSize());
    header.saved = save();
    header.controls = controls();
    header.tutorial = game().tutorial;
    header.input = input().Carried();
    return header;
}

double RoundRecorder::RoundSeconds() const { return time().time - startTime; }

void RoundRecorder::Update() {
    if (current && time().frameCount > lastFrameAdded) AddFrame();
    // Cleared even with no round running, so input between rounds neither piles up nor leaks into
    // a later frame.
    frameInput.clear();
}

void RoundRecorder::AddFrame() {
    RecordedFrame frame{time().unscaledDeltaTime, std::nullopt, std::move(frameInput)};
    // A moved-from vector has no promised content; clearing makes it surely empty for the next
    // events.
    frameInput.clear();
    const glm::ivec2 size = Pixels(engine().render().ScreenSize());
    // Stored only when it differs from the last known size, so a frame without one means the size
    // is unchanged.
    if (size != screenSize) frame.screenSize = size;
    screenSize = size;
    lastFrameAdded = time().frameCount;
    if (!Fits(frame)) {
        engine::Log::Warning("replays: this round is not recorded: it runs too long or a frame brought more input "
                             "than a recording holds");
        // The whole recording goes, not just this frame; later Updates and End then find `current`
        // empty and do nothing.
        current.reset();
        return;
    }
    current->frames.push_back(std::move(frame));
}

bool RoundRecorder::Fits(const RecordedFrame& frame) const {
    if (current->frames.size() >= RecordingFile::kMostFrames) return false;
    if (frame.input.size() > RecordingFile::kMostEventsPerFrame) return false;
    for (const engine::InputEvent& event : frame.input) {
        const auto* text = std::get_if<engine::TextEvent>(&event);
        if (text && text->text.size() > RecordingFile::kLongestText) return false;
    }
    return true;
}

// The round may end inside a physics step, before this frame's Update: the frame is added here.
void RoundRecorder::End(bool won) {
    if (!current) return;
    if (time().frameCount > lastFrameAdded) AddFrame();
    // Checked again because AddFrame may just have dropped the recording.
    if (!current) return;
    const RoundState& round = game().round;
    current->outcome = {round.currentRoundScore, round.currentRoundTime, round.currentRoundFwumps, won};
    last = std::move(current);
    // Moving from an optional leaves it engaged, so without this CurrentRound would still return a
    // hollow recording.
    current.reset();
    game().recordings.Keep(*last, save().roundsPlayed);
    if (BoardServerLink* server = BoardServerOf(game())) server->RoundRecorded(*last);
}
