// Registers every scene and template of the game with the world. The binary and the test
// harness both call it, so tests run exactly the scenes the player sees.
#pragma once

void registerGameContent();
