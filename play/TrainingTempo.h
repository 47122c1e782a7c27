// The training tempo as the save file keeps it: "BPM_value" is an index into the training
// editor's tempo list, in the game scene and in the training setup scene alike, so a tempo chosen
// in either scene comes back as the same tempo in the other.
#pragma once

#include <vector>

namespace TrainingTempo {

// The editor's tempo list (quarter beats per minute): 20, 30, ..., 160, then 1, 2, ..., 240.
// Tempo 80 stands at index 6 and again at index 94.
const std::vector<int>& list();
constexpr int kQuickRunLength = 15;  // the entries 20 to 160

// The first index of a tempo in the list; -1 when the list has no such tempo.
int indexOf(int tempo);

// The saved tempo as an index into list(). Older saves of the training setup scene hold the
// tempo minus one instead; they wrote "TrainingBPM" (tempo / 4) beside it, which tells the two
// apart. An index outside the list reads as the default (tempo 80).
int savedIndex();
int savedTempo();

// Saves "BPM_value" (the first index of the tempo) and "TrainingBPM" (tempo / 4).
void save(int tempo);

}  // namespace TrainingTempo
