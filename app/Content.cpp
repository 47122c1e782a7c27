#include "app/Content.h"

#include <string>

#include "data/DataBase.h"
#include "data/SaveKeys.h"
#include "engine/SaveStore.h"
#include "engine/World.h"
#include "engine/ui/ScreenNotice.h"
#include "front/BootContent.h"
#include "front/FrontContent.h"
#include "front/scenes/SettingsScenes.h"
#include "online/OnlineContent.h"
#include "play/PlayContent.h"

namespace {

// The player hears once, in their language, that a damaged save file was repaired; in both
// while no language is chosen (the file kept none).
void tellOfSaveRepairs() {
    engine::SaveStore::setRepairListener([] {
        const std::string ja = "セーブデータが壊れていたので修復しました";
        const std::string en = "The save data was damaged and has been repaired.";
        if (!SaveKeys::exists(SaveKeys::LangNum))
            engine::ui::ScreenNotice::show(ja + "\n" + en);
        else
            engine::ui::ScreenNotice::show(SaveKeys::load(SaveKeys::LangNum) == 1 ? en : ja);
    });
}

}  // namespace

void registerGameContent() {
    registerDatabaseTemplate();  // "Database"
    registerPlayContent();       // the scene "Game" and its templates
    registerFrontContent();      // the title "newTitle" and its settings
    registerBootContent();       // the device choice, "Language" and "UserName"
    registerOnlineContent();     // advert, share and web scoreboard in the game scene
    registerKeyConfigScene();
    registerAdvancedSettingScene();
    registerOldTitleScene();
    registerTrainingScene();
    tellOfSaveRepairs();
}
