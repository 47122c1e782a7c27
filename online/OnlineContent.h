// Registers the online services with the game's scenes: the ranking (login and ranking view),
// the advert, the screenshot share and the web scoreboard client join the game scene's objects.
#pragma once

void registerOnlineContent();
// The ranking's part of it (online/scenes/RankingPanel.cpp).
void registerRankingContent();
// The online library's demonstration screens "SampleRanking" and "QuickStart"
// (online/scenes/SampleScenes.cpp).
void registerSampleScenes();
