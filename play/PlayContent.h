// Registers the game scene "Game" and the templates of its controller with the world.
#pragma once

#include <functional>

class GameController;

void registerPlayContent();

// The online ranking's part of the game scene: the login component on `PlayfabOb` and the
// ranking view on the game-over screen. The online layer installs the builder; without one the
// scene keeps plain objects there and the end screens promise no ranking.
void setGameSceneRanking(std::function<void(GameController&)> build);
