#include "app/Content.h"

#include "data/DataBase.h"
#include "engine/World.h"
#include "front/FrontContent.h"
#include "play/PlayContent.h"

void registerGameContent() {
    registerDatabaseTemplate();  // "Database"
    registerPlayContent();       // the scene "Game" and its templates
    registerFrontContent();      // the title "newTitle" and its settings
}
