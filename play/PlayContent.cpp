/*
 * Registers the shape templates, then the game scene, in one call.
 */
#include "PlayContent.h"

#include "scenes/ShapeTemplates.h"

void registerGameScene();  // play/scenes/GameScene.cpp

void registerPlayContent() {
    registerShapeTemplates();
    registerGameScene();
}
