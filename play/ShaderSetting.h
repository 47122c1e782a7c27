// Pushes an array of colours into the colour properties "_Color1", "_Color2", ... of the material
// of its object, so that a background takes the colours of the song.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"

class ShaderSetting : public engine::ComponentT<ShaderSetting> {
public:
    std::vector<engine::Color> color;       // "_Color1", "_Color2", ... in order
    std::vector<engine::Color> post_color;  // applied once when change_flag is raised
    bool change_flag = false;

    void Awake() override;
    void Update() override;
    void change_color();

private:
    void apply(const std::vector<engine::Color>& colours);
};
