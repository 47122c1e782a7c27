#include "GameController.h"

void GameController::Awake() {}
void GameController::Start() {}
void GameController::Update() {}
