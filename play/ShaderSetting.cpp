/*
 * Writes colour lists into the material of the object's BackgroundQuad: `color` on Awake or on
 * request, `post_color` in the first Update after change_flag is raised. An object without the
 * quad is left alone.
 */
#include "ShaderSetting.h"

#include <string>

#include "engine/render/BackgroundQuad.h"

void ShaderSetting::Awake() { change_color(); }

void ShaderSetting::Update() {
    if (!change_flag) return;
    change_flag = false;
    // One replacement colour per entry of `color`.
    std::vector<engine::Color> replaced;
    // The shorter list sets the length: with four entries in `color` and two in `post_color`, only
    // "_Color1" and "_Color2" are written.
    for (size_t i = 0; i < color.size() && i < post_color.size(); ++i) replaced.push_back(post_color[i]);
    apply(replaced);
}

void ShaderSetting::change_color() { apply(color); }

void ShaderSetting::apply(const std::vector<engine::Color>& colours) {
    auto* quad = gameObject()->GetComponent<engine::BackgroundQuad>();
    if (!quad) return;
    for (size_t i = 0; i < colours.size(); ++i) quad->material.setColor("_Color" + std::to_string(i + 1), colours[i]);
}
