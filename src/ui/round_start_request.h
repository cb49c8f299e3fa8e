#pragma once

struct GameContext;

enum class RoundMode { Survival, Challenge };

// Asks for a round the way the menus' start actions do (the mode flags, the round's restart
// request, the cover and the switch to the play screen), with the splash skipped and the
// leaderboards' sign-in started. A challenge
// round plays challenge `challengeNumber` (1 to 12), which becomes the saved current challenge;
// survival ignores it.
// Call it once MenusManager has started, so the saved data it changes is already loaded.
// Throws std::invalid_argument for a challenge number out of range and std::logic_error when
// no started MenusManager exists; nothing is changed then.
void RequestRoundFromCommandLine(GameContext& game, RoundMode mode, int challengeNumber = 1);
