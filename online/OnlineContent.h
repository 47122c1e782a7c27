// Registers the online services with the game's scenes: the advert, the screenshot share and
// the web scoreboard client join the game scene's objects.
#pragma once

void registerOnlineContent();
