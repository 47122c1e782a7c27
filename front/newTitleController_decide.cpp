// The decide effect in stage select and the hand-over of the chosen song to the game scene.
// Not built yet.
#include "newTitleController.h"

void newTitleController::push_play() {}
void newTitleController::push_play_from_beggining() {}
