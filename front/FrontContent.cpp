/*
 * Passes the registration on to the title scene's own function.
 */
#include "FrontContent.h"

#include "scenes/TitleScene.h"

void registerFrontContent() {
    registerTitleScene();
}
