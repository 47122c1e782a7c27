// The title scene "newTitle", built in code: the objects, their scene data and their bindings.
#pragma once

namespace engine {
class GameObject;
}
class newTitleController;

// The scene's world canvas: 100 canvas units to one world unit, so sizes and font sizes read
// as pixels of a 1080-line title view.
inline constexpr float kTitleCanvasScale = 0.01f;

// Registers "newTitle" with the world.
void registerTitleScene();

// The objects of stage select (the song card template, its controls, its post-processing and
// the decide cover), put on the title's world canvas and handed to the controller.
void buildStageSelectObjects(newTitleController& tc, engine::GameObject* canvas);
