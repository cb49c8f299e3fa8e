#include "game/round/gameplay_manager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "audio/audio_manager.h"
#include "audio/music_manager.h"
#include "controls/controller_vibrate.h"
#include "controls/controls_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/text_label.h"
#include "game/replay/round_recorder.h"
#include "game/round/camera_follow.h"
#include "game/round/friend_score_marker.h"
#include "game/round/tutorial.h"
#include "online/leaderboards_manager.h"
#include "online/online_services.h"
#include "presentation/expand_contract.h"
#include "save/save_manager.h"
#include "save/stored_counter.h"
#include "ui/menus_manager.h"

namespace {

// Every reset starts the end-of-round pause from here.
constexpr float kEndPause = 1.25f;
// Exiting to the menus clears the round only once the cover has had time to close.
constexpr float kExitResetDelay = 0.35f;
constexpr float kScoreUnitsPerHeight = 1.0f / RoundState::kHeightPerScoreUnit;
// The track is kept at least this far above the player.
constexpr float kBuildAhead = 32.0f;
// Pool 08's entries from this index on are the tall expert pieces.
constexpr int kFirstExpertPiece = 12;
constexpr float kFinishPieceSpacing = 999.0f;

// Which survival pool the next piece comes from, or the fixed piece that stands there instead.
struct SurvivalBand {
    std::vector<std::string> GameplayManager::*pool;
    bool repeatRule;
    std::string GameplayManager::*fixedPiece = nullptr;
};

// The fixed band limits, by pieces already built this round.
SurvivalBand BandFor(int survivalDifficulty) {
    using G = GameplayManager;
    if (survivalDifficulty == 0) return {nullptr, false, &G::startingPiece};
    // The first climb is the same kind one every round: room to learn before the pools begin.
    if (survivalDifficulty == 1) return {nullptr, false, &G::firstClimbPiece};
    if (survivalDifficulty <= 3) return {&G::arcade_pool_01, false};
    if (survivalDifficulty <= 7) return {&G::arcade_pool_02, false};
    if (survivalDifficulty <= 12) return {&G::arcade_pool_03, false};
    if (survivalDifficulty <= 20) return {&G::arcade_pool_04, true};
    if (survivalDifficulty <= 40) return {&G::arcade_pool_06, true};
    if (survivalDifficulty <= 60) return {&G::arcade_pool_07, true};
    return {&G::arcade_pool_08, true};
}


void SetShown(const GameplayManager::Label& label, bool shown) {
    if (engine::TextLabel* text = label.Get()) text->gameObject().SetActive(shown);
}

// For the labels that must not be rewritten while their figure stands still.
void SetTextIfChanged(const GameplayManager::Label& label, const std::string& text) {
    engine::TextLabel* shown = label.Get();
    if (shown && shown->text != text) shown->text = text;
}


// The nearest integer to 100 times the distance, halves to the even neighbour.
std::string DistanceText(float distance) {
    return std::to_string(static_cast<long long>(std::nearbyint(static_cast<double>(distance) * 100.0)));
}

// Two decimals with a point, whatever the locale.
std::string TimeText(float seconds) {
    char buffer[48];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed, 2);
    return std::string(buffer, written.ptr);
}

// A mark stands for a distance only once there is one, and not for a beginner's very short ones.
bool MarksDistance(const TutorialState& tutorial, float distance) {
    return distance > 0 && !tutorial.HidesDistance(distance);
}

void PlaceMark(const engine::ObjectHandle& indicator, bool shown, float distance) {
    SetShown(indicator, shown);
    engine::GameObject* mark = indicator.Get();
    if (mark && shown) mark->transform.SetPosition({0.0f, distance * RoundState::kHeightPerScoreUnit, 0.0f});
}

// Pickups start beyond either side of the corridor and cross it.
constexpr float kPickupStartX = 8.5f;

// As the online configuration names the maker's account.
std::string MakerName(GameContext& game) {
    const OnlineServices* online = game.Services().online.get();
    return online ? online->configuration.maker.name : std::string();
}

bool AnyEffectRunning(const RoundState& round) {
    return std::ranges::any_of(kPowerUpEffects, [&](const auto& effect) { return round.*effect.active; });
}

}  // namespace

void GameplayManager::EndRound(GameContext& game) {
    FinishRound(game);
    if (game.leaderboardsManager) game.leaderboardsManager->UpdateLeaderboards();
}

void GameplayManager::RestartRound(GameContext& game) { FinishRound(game); }

void GameplayManager::FinishRound(GameContext& game) {
    // UpdateStats takes the win back; the recording keeps it.
    const bool won = game.round.wonRound;
    game.menu.disableTouch = true;
    game.controls.ControlReset();
    UpdateStats(game);
    game.round.waitATick = true;
    game.camera.stopFollowingPlayer = true;
    game.round.gameOn = false;
    RoundRecorder::RoundEnded(game, won);
}

// Memory only: the menus decide when the saved data is stored.
void GameplayManager::UpdateStats(GameContext& game) {
    if (game.menu.playingSurvival) RecordSurvivalDistance(game);
    if (game.menu.playingChallenge && game.round.wonRound) RecordChallengeTime(game);
    SavedData& save = game.save;
    save.totalDistanceTravelled += game.round.currentRoundScore;
    AddToCounter(save.roundsPlayed, 1);
    save.totalTimeFwumping += game.round.currentRoundTime;
    AddToCounter(save.totalFwumps, game.round.currentRoundFwumps);
    game.achievements.achievementCheck = true;
}

void GameplayManager::RecordSurvivalDistance(GameContext& game) {
    const float score = game.round.currentRoundScore;
    if (score > game.save.furthestDistanceTravelled) {
        game.save.furthestDistanceTravelled = score;
        game.round.bestScoreAnimate = true;
    }
    game.save.lastRoundTravelled = score;
}

// The leaderboard posts this round's time even when it is slower than the best.
void GameplayManager::RecordChallengeTime(GameContext& game) {
    const int challenge = game.save.currentChallenge;
    const float time = game.round.currentRoundTime;
    if (float* best = game.save.ChallengeBestTime(challenge)) {
        if (time < *best) *best = time;
        game.save.bestChallengeTimes[challenge - 1] = time;
    }
    game.round.wonRound = false;
}

// Its countdown goes, its value is back to normal and its timer full again.
void GameplayManager::EndEffect(const PowerUpEffectDescription& effect) {
    PowerUpTimer& timer = powerUps[IndexOf(effect.effect)];
    if (effect.value) round().*effect.value = 1;
    SetShown(timer.countdownParent, false);
    SetText(timer.countdownActual, "");
    timer.timer = timer.HowLong;
    round().*effect.active = false;
}

void GameplayManager::EndPowerUps() {
    for (const PowerUpEffectDescription& effect : kPowerUpEffects) EndEffect(effect);
}

// Counts only while no effect runs and no pickup crosses.
void GameplayManager::RunPickupSchedule() {
    if (AnyEffectRunning(round()) || round().powerupPresent) return;
    powerUpSpawn_Timer += time().deltaTime;
    if (powerUpSpawn_Timer > powerUpSpawn_HowOften) SpawnPickup();
}

// The bag gives every kind once before any comes again.
void GameplayManager::SpawnPickup() {
    if (powerUpsToSpawn.empty()) powerUpsToSpawn = powerUps_All;
    if (powerUpsToSpawn.empty()) return;
    const std::string chosen = powerUpsToSpawn[playRandom().Range(static_cast<int>(powerUpsToSpawn.size()))];
    const float x = playRandom().Range(100) <= 49 ? -kPickupStartX : kPickupStartX;
    const engine::GameObject* spawn = powerUp_Spawn.Get();
    const glm::vec3 height = spawn ? spawn->transform.Position() : glm::vec3(0.0f);
    scene().Instantiate(chosen, glm::vec3(x, height.y, height.z));
    powerUpsToSpawn.erase(std::find(powerUpsToSpawn.begin(), powerUpsToSpawn.end(), chosen));
    powerUpSpawn_HowOften += powerUpSpawn_IncreasePer;
    game().round.powerupPresent = true;
    powerUpSpawn_Timer = 0;
}

// The label shows the time left before this frame's share is taken, so an effect's first
// frame reads its full length.
void GameplayManager::RunEffectTimers() {
    for (const PowerUpEffectDescription& effect : kPowerUpEffects) {
        if (!(round().*effect.active)) continue;
        PowerUpTimer& timer = powerUps[IndexOf(effect.effect)];
        if (timer.timer <= 0) {
            EndEffect(effect);
            continue;
        }
        if (effect.value) round().*effect.value = effect.runningValue;
        SetShown(timer.countdownParent, true);
        SetText(timer.countdownActual, TimeText(timer.timer));
        timer.timer -= time().deltaTime;
    }
}

int GameplayManager::CurrentCharacter() const {
    const int wanted = game().menu.playingChallenge ? game().save.currentChallenge : game().save.currentPlayer;
    if (wanted >= 0 && wanted < static_cast<int>(player.size())) return wanted;
    engine::Log::Error("GameplayManager: no character template numbered " + std::to_string(wanted) + " (" +
                       std::to_string(player.size()) + " exist); playing character 0");
    return 0;
}

void GameplayManager::StartRound() {
    const glm::vec3 start(0.0f, playerStartPosition, 0.0f);
    playerCurrent = scene().Instantiate(player.at(CurrentCharacter()), start).Handle();
    PlaceMarks();
    AskForFriendsScores();
    if (game().menu.playingChallenge) currentChallengePieces = ChallengePieces(game().save.currentChallenge);
    game().camera.startFollowingPlayer = true;
    ControlsManager::SetIsControllerConnected(game());
    game().round.gameOn = true;
}

void GameplayManager::ResetRound() {
    DestroyTrack();
    game().camera.resetCamera = true;
    ShowPlayGroup();
    powerUpsToSpawn = powerUps_All;
    game().round.powerupPresent = false;
    EndPowerUps();
    powerUpSpawn_Timer = 5;
    powerUpSpawn_HowOften = powerUpSpawn_HowOftenStart;
    game().round.bestScoreAnimate = false;
    PulseBestDistance(false);
    SetShown(menuButtons, false);
    SetShown(bestScoreFlasher, false);
    howManyPiecesToBuild = 3;
    game().round.currentLevelPlacement = 0;
    challengePiece = -1;
    currentChallengePieces.clear();
    game().round.wonRound = false;
    game().round.waitATickTimer = kEndPause;
    beatLastScore = false;
    beatBestScore = false;
    beatFlashing = false;
    game().round.currentRoundScore = 0;
    game().round.currentRoundTime = 0;
    game().round.currentRoundFwumps = 0;
    game().round.survivalDifficulty = 0;
    game().round.playerStarted = false;
    game().tutorial.restart_tutorials = true;
}

void GameplayManager::DestroyTrack() {
    engine::GameObject* container = levelPiecesParent.Get();
    if (!container) return;
    for (engine::GameObject* child : container->Children()) scene().Destroy(*child);
}

// Only the mode's own figure shows during play; the end screen adds the rest.
void GameplayManager::ShowPlayGroup() {
    const engine::ObjectHandle* playGroup = game().menu.playingSurvival    ? &statsUI_CurrentScore
                                            : game().menu.playingChallenge ? &statsUI_challenge_CurrentTime
                                                                             : nullptr;
    for (const engine::ObjectHandle* group :
         {&statsUI_CurrentScore, &statsUI_CurrentTime, &statsUI_TotalFwumps, &statsUI_Best_Distance,
          &statsUI_challenge_CurrentTime, &statsUI_challenge_TotalFwumps, &statsUI_challenge_Best_Time}) {
        SetShown(*group, group == playGroup);
    }
}

// The last mark only where it says something the best mark does not.
void GameplayManager::PlaceMarks() {
    const bool survival = game().menu.playingSurvival;
    const float best = game().save.furthestDistanceTravelled;
    const float last = game().save.lastRoundTravelled;
    PlaceMark(bestRoundIndicator, survival && MarksDistance(game().tutorial, best), best);
    PlaceMark(lastRoundIndicator, survival && MarksDistance(game().tutorial, last) && last != best, last);
}

// The friends' marks need fresh scores only when the last round changed the best (or there was
// none); a challenge asks without a callback.
void GameplayManager::AskForFriendsScores() {
    LeaderboardsManager* leaderboards = game().leaderboardsManager;
    if (!leaderboards) return;
    if (game().menu.playingChallenge) {
        leaderboards->GetFriendsScores(false, nullptr);
        return;
    }
    const SavedData& save = game().save;
    const bool ignoreTimer = save.lastRoundTravelled == save.furthestDistanceTravelled || save.roundsPlayed == 0;
    leaderboards->GetFriendsScores(ignoreTimer, [this](bool success, const std::vector<ScoreData>& scoreData,
                                                       const std::string& errorMsg) {
        SpawnFriendMarkers(success, scoreData, errorMsg);
    });
}

// Only friends still ahead of the best get a mark; the maker's stands even when the best lies
// beyond it.
void GameplayManager::SpawnFriendMarkers(bool success, const std::vector<ScoreData>& scoreData, const std::string&) {
    const std::string& myName = game().leaderboards.MyUserName;
    if (success) {
        for (const ScoreData& record : scoreData) {
            const float distance = static_cast<float>(record.score) / 100.0f;
            if (record.name == myName || distance <= game().save.furthestDistanceTravelled) continue;
            PlaceScoreMarker(friendScorePrefab, distance, record.name);
        }
    }
    const int makerScore = game().leaderboards.OrvoScore;
    if (makerScore > 0) PlaceScoreMarker(orvoScorePrefab, static_cast<float>(makerScore) / 100.0f, MakerName(game()));
}

void GameplayManager::PlaceScoreMarker(const std::string& prefab, float distance, const std::string& name) {
    if (prefab.empty()) return;
    engine::GameObject& mark = scene().Instantiate(prefab, glm::vec3(0.0f), levelPiecesParent.Get());
    if (FriendScoreMarker* marker = mark.GetComponent<FriendScoreMarker>()) marker->SetData(distance, name);
}

void GameplayManager::Update() {
    ShowShareButton();
    if (game().round.exitingToMenu) {
        Invoke("ResetRound", &GameplayManager::ResetRound, kExitResetDelay);
        game().round.exitingToMenu = false;
    }
    ServeRestartRequest();
    if (game().round.bestScoreAnimate) {
        PulseBestDistance(true);
        game().round.bestScoreAnimate = false;
    }
    if (game().round.waitATick) CountEndPause();
    if (!game().round.gameOn) {
        EndPowerUps();
        SetShown(beatFlasher, false);
        return;
    }
    PlayRound();
}

// Devices without a share sheet hide it; builds not named here keep what the scene gave.
void GameplayManager::ShowShareButton() {
    if (game().menu.playingChallenge) {
        SetShown(share_Button, false);
    } else if (game().menu.playingSurvival) {
        if (game().menu.platform_steam || game().menu.platform_android || game().menu.platform_ios) {
            SetShown(share_Button, true);
        } else if (game().menu.platform_switch || game().menu.platform_androidTV) {
            SetShown(share_Button, false);
        }
    }
}

void GameplayManager::ServeRestartRequest() {
    if (!game().round.restartRound || !game().menu.transitionCovering) return;
    ResetRound();
    // The round's draws and physics steps follow from here on, so that its replay matches.
    game().roundRandom.Begin(RoundRandom::NextSeed(game()));
    engine().RealignFixedSteps();
    StartRound();
    game().round.restartRound = false;
    RoundRecorder::RoundStarted(game());
}

// Stopped, the group comes back to its resting size.
void GameplayManager::PulseBestDistance(bool on) {
    engine::GameObject* group = statsUI_Best_Distance.Get();
    ExpandContract* pulse = group ? group->GetComponent<ExpandContract>() : nullptr;
    if (!pulse) return;
    pulse->SetEnabled(on);
    if (!on) group->transform.localScale = glm::vec3(pulse->lowScale);
}

void GameplayManager::CountEndPause() {
    game().round.waitATickTimer -= time().deltaTime;
    if (game().round.waitATickTimer >= 0) return;
    SetShown(menuButtons, true);
    ShowEndStatistics();
    game().menu.disableTouch = false;
    game().round.waitATick = false;
}

void GameplayManager::ShowEndStatistics() {
    if (game().menu.playingSurvival) {
        for (const engine::ObjectHandle* group :
             {&statsUI_CurrentScore, &statsUI_CurrentTime, &statsUI_TotalFwumps, &statsUI_Best_Distance}) {
            SetShown(*group, true);
        }
        SetTextIfChanged(bestDistanceText, DistanceText(game().save.furthestDistanceTravelled));
    }
    if (game().menu.playingChallenge) {
        for (const engine::ObjectHandle* group :
             {&statsUI_challenge_CurrentTime, &statsUI_challenge_TotalFwumps, &statsUI_challenge_Best_Time}) {
            SetShown(*group, true);
        }
        ShowBestTime();
    }
}

// A challenge never won has no time to show: the incomplete label stands in for it.
void GameplayManager::ShowBestTime() {
    static const std::string neverWon = TimeText(kNeverWon);
    const float* best = game().save.ChallengeBestTime(game().save.currentChallenge);
    const std::string text = TimeText(best ? *best : kNeverWon);
    SetShown(besttimeText_challengeIncomplete, text == neverWon);
    SetTextIfChanged(besttimeText_challenge, text == neverWon ? std::string() : text);
}

void GameplayManager::PlayRound() {
    const engine::GameObject* playerObject = playerCurrent.Get();
    if (game().menu.playingSurvival) {
        if (playerObject) FollowScore(*playerObject);
        ShowSurvivalLabels();
    }
    if (game().menu.playingChallenge) ShowChallengeLabels();
    if (playerObject) {
        if (game().menu.playingSurvival) CheckMarks(*playerObject);
        RunClock(*playerObject);
    }
    PlaceMenuButtonsInView();
    BuildTrack();
}

// The score follows the player down again; at or below the start it keeps its last value.
void GameplayManager::FollowScore(const engine::GameObject& playerObject) {
    const float distance = (playerObject.transform.localPosition.y - playerStartPosition) * kScoreUnitsPerHeight;
    if (distance > 0) game().round.currentRoundScore = distance;
}

void GameplayManager::ShowSurvivalLabels() {
    SetTextIfChanged(currentRoundScoreText, DistanceText(game().round.currentRoundScore));
    SetTextIfChanged(currentRoundFwumpsText, std::to_string(game().round.currentRoundFwumps));
}

void GameplayManager::ShowChallengeLabels() {
    SetTextIfChanged(currentRoundTimeText_challenge, TimeText(game().round.currentRoundTime));
    SetTextIfChanged(currentRoundFwumpsText_challenge, std::to_string(game().round.currentRoundFwumps));
}

// Measured from the player itself, so a mark goes as soon as the climb passes it, even while the
// score stands still after a fall.
void GameplayManager::CheckMarks(const engine::GameObject& playerObject) {
    const float climbed = (playerObject.transform.localPosition.y - playerStartPosition) * kScoreUnitsPerHeight;
    const TutorialState& tutorial = game().tutorial;
    const auto passed = [&](float mark) { return MarksDistance(tutorial, mark) && mark < climbed; };
    const SavedData& save = game().save;
    if (!beatLastScore && passed(save.lastRoundTravelled) && save.lastRoundTravelled != save.furthestDistanceTravelled) {
        BeatMark(lastRoundIndicator, lastRoundBeatParticle);
        PlaySound(game(), &AudioManager::PlayBestLastRound);
        beatLastScore = true;
    }
    if (!beatBestScore && passed(save.furthestDistanceTravelled)) {
        BeatMark(bestRoundIndicator, bestRoundBeatParticle);
        PlaySound(game(), &AudioManager::PlayBestHighScore);
        SetShown(bestScoreFlasher, true);
        AskMusic(game(), &MusicManager::StartBestScore);
        beatBestScore = true;
    }
}

void GameplayManager::BeatMark(const engine::ObjectHandle& indicator, const std::string& particle) {
    engine::GameObject* mark = indicator.Get();
    if (!mark) return;
    mark->SetActive(false);
    if (!particle.empty()) scene().Instantiate(particle, mark->transform.Position(), levelPiecesParent.Get());
    PlaySound(game(), &AudioManager::PlayLineSmashExplode);
    ControllerVibrate::Vibrate(game(), true);
}

void GameplayManager::RunClock(const engine::GameObject& playerObject) {
    if (!game().round.playerStarted) {
        StartClockOnFirstRise(playerObject);
        return;
    }
    game().round.currentRoundTime += time().deltaTime;
    ShowClock();
    if (game().menu.playingSurvival) RunPickupSchedule();
    RunEffectTimers();
}

// Both time labels every frame: the clock moves in every one of them.
void GameplayManager::ShowClock() {
    SetText(currentRoundTimeText, TimeText(game().round.currentRoundTime));
    SetText(currentRoundTimeText_challenge, TimeText(game().round.currentRoundTime));
    if (!beatFlashing) {
        SetShown(beatFlasher, true);
        beatFlashing = true;
    }
}

// The clock therefore starts in the frame after the first rise; the song starts with the rise.
void GameplayManager::StartClockOnFirstRise(const engine::GameObject& playerObject) {
    if (playerObject.transform.Position().y <= playerStartPosition) return;
    AskMusic(game(), &MusicManager::StartMusic);
    game().round.playerStarted = true;
}

void GameplayManager::PlaceMenuButtonsInView() {
    engine::GameObject* buttons = menuButtons.Get();
    const engine::Camera* camera = engine().render().MainCamera();
    if (!buttons || !camera) return;
    buttons->transform.SetPosition(camera->ViewportToWorldPoint({0.5f, 0.5f, 1.0f}));
}

void GameplayManager::BuildTrack() {
    whereToBuild = glm::vec3(0.0f, game().round.currentLevelPlacement, 0.0f);
    if (howManyPiecesToBuild > 0) {
        if (game().menu.playingSurvival) BuildSurvivalPiece();
        if (game().menu.playingChallenge) BuildChallengePiece();
        howManyPiecesToBuild -= 1;
    }
    const engine::GameObject* playerObject = playerCurrent.Get();
    if (playerObject && game().round.currentLevelPlacement - playerObject->transform.localPosition.y <= kBuildAhead) {
        howManyPiecesToBuild += 1;
    }
}

void GameplayManager::BuildSurvivalPiece() {
    engine::Random& pieceRandom = game().roundRandom.NextPiece();
    const SurvivalBand band = BandFor(game().round.survivalDifficulty);
    float spacing = easyPieceSpacing;
    if (!band.pool) {
        PlacePiece(this->*band.fixedPiece);
    } else {
        const std::vector<std::string>& pool = this->*band.pool;
        randomPiece = pieceRandom.Range(static_cast<int>(pool.size()));
        if (band.repeatRule && randomPiece == lastPiece) randomPiece = randomPiece == 0 ? 1 : randomPiece - 1;
        // The loader guarantees the pools' sizes; an empty one here is a test scene without track.
        if (randomPiece < static_cast<int>(pool.size())) PlacePiece(pool[randomPiece]);
        if (band.pool == &GameplayManager::arcade_pool_08 && randomPiece >= kFirstExpertPiece) {
            spacing = expertPieceSpacing;
        }
    }
    game().round.currentLevelPlacement += spacing;
    lastPiece = randomPiece;
    game().round.survivalDifficulty += 1;
}

void GameplayManager::BuildChallengePiece() {
    game().roundRandom.NextPiece();
    if (challengePiece == -1) {
        PlacePiece(startingPiece);
        game().round.currentLevelPlacement += challengePieceSpacing;
        challengePiece = 0;
    } else if (challengePiece < static_cast<int>(currentChallengePieces.size())) {
        PlacePiece(currentChallengePieces[challengePiece]);
        game().round.currentLevelPlacement += challengePieceSpacing;
        challengePiece += 1;
    } else {
        // Far above everything: no later request is ever needed.
        PlacePiece(challengeFinishPiece);
        game().round.currentLevelPlacement += kFinishPieceSpacing;
    }
}

void GameplayManager::PlacePiece(const std::string& piece) {
    if (piece.empty()) return;
    game().roundRandom.PiecePlaced(scene().Instantiate(piece, whereToBuild, levelPiecesParent.Get()));
}

const std::vector<std::string>& GameplayManager::ChallengePieces(int challenge) const {
    static const std::vector<std::string> none;
    const bool known = challenge >= 1 && challenge <= static_cast<int>(kChallengePieceLists.size());
    return known ? this->*kChallengePieceLists[challenge - 1] : none;
}
