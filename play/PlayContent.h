// Registers the game scene "Game" and the templates of its controller with the world.
#pragma once

void registerPlayContent();
