// The objects of stage select on the title scene.
#include "TitleScene.h"
#include "newTitleController.h"

void buildStageSelectObjects(newTitleController&, engine::GameObject*) {}
