#include "advanced.h"

#include "SaveKeys.h"
#include "Widgets.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Selectable.h"

using namespace engine;

namespace {
// Opening the screen shows the settings without recording them as a choice: in particular
// "Device_num" stays absent until the player picks a device here.
void show(const Ref<ui::Dropdown>& d, int v) {
    if (!d) return;
    d->setValueWithoutNotify(v);
    d->refreshShownValue();
}
void show(const Ref<ui::Toggle>& t, bool on) {
    if (t) t->setIsOnWithoutNotify(on);
}
}  // namespace

void advanced::Start() {
    show(device, SaveKeys::load(SaveKeys::Device_num));
    const bool mobile = SaveKeys::load(SaveKeys::isMobile);
    // The explicit choice when there is one, otherwise the mode the game runs in.
    show(device, SaveKeys::exists(SaveKeys::Device_num) ? SaveKeys::loadExisting(SaveKeys::Device_num)
                                                        : (mobile ? 0 : 1));
    show(判定難Toggle, SaveKeys::load(SaveKeys::is判定難));
    show(順番Toggle, SaveKeys::load(SaveKeys::isランダム配置));
    show(拍子表示Toggle, SaveKeys::load(SaveKeys::is拍子表示));
    show(星型表示Toggle, SaveKeys::load(SaveKeys::is星型表示));
    if (Camera* cam = Camera::main())
        cam->orthographicSize = SaveKeys::loadInRange(SaveKeys::CameraSize, SaveKeys::CameraSizeRange);
}

void advanced::set_device() {
    const int d = widgets::dropdownValue(device);
    SaveKeys::save(SaveKeys::Device_num, d == 0 ? 0 : 1);
    SaveKeys::save(SaveKeys::isMobile, d == 0);
}

void advanced::set_判定難Toggle() {
    SaveKeys::save(SaveKeys::is判定難, widgets::toggleIsOn(判定難Toggle));
}
void advanced::set_順番Toggle() {
    SaveKeys::save(SaveKeys::isランダム配置, widgets::toggleIsOn(順番Toggle));
}
void advanced::set_is拍子表示() {
    SaveKeys::save(SaveKeys::is拍子表示, widgets::toggleIsOn(拍子表示Toggle));
}
void advanced::set_星型表示Toggle() {
    SaveKeys::save(SaveKeys::is星型表示, widgets::toggleIsOn(星型表示Toggle));
}

void advanced::GoSetting() {
    SceneManager::LoadScene("KeyConfig");
}
