#pragma once

#include <string>

// The local player's display name: the setting FWUMP_PLAYER_NAME when it holds a usable name,
// else the system user's name. Control characters are dropped and the name kept to 32 bytes,
// so what the boards show is always plain text.
std::string LocalPlayerName();

// `wanted` as a display name: printable, at most 32 bytes of whole UTF-8 characters; empty
// when nothing of it is left.
std::string CleanDisplayName(const std::string& wanted);
