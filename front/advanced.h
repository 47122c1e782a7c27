// The advanced-settings scene's controller: the device mode and four play options, the star
// outline among them. Every change is saved at once.
#pragma once

#include "engine/GameObject.h"

namespace engine::ui {
class Dropdown;
class Toggle;
}  // namespace engine::ui

class advanced : public engine::ComponentT<advanced> {
public:
    engine::Ref<engine::ui::Dropdown> device;  // 0 mobile mode, any other entry PC mode
    engine::Ref<engine::ui::Toggle> 判定難Toggle;
    engine::Ref<engine::ui::Toggle> 順番Toggle;
    engine::Ref<engine::ui::Toggle> 拍子表示Toggle;
    engine::Ref<engine::ui::Toggle> 星型表示Toggle;

    void Start() override;

    void set_device();
    void set_判定難Toggle();
    void set_順番Toggle();
    void set_is拍子表示();
    void set_星型表示Toggle();
    void GoSetting();
};
