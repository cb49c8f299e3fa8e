#pragma once

// Fills the engine's execution-order table for the game's components.
void RegisterExecutionOrder();
