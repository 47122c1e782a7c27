// The scenes of the second settings route: key config, advanced settings, the older title and
// the training setup.
#pragma once

void registerKeyConfigScene();        // "KeyConfig"
void registerAdvancedSettingScene();  // "AdvancedSetting"
void registerOldTitleScene();         // "OldTitle"
void registerTrainingScene();         // "Training"
