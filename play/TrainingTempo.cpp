/*
 * Translates between tempi and indexes into one fixed list, and reads and writes the saved tempo
 * through that list. Reading has to recognise two meanings of the saved number, so save() writes
 * the index and the quarter tempo together.
 */
#include "TrainingTempo.h"

#include "SaveKeys.h"

namespace TrainingTempo {

const std::vector<int>& list() {
    static const std::vector<int> tempi = [] {
        std::vector<int> t;
        for (int v = 20; v <= 160; v += 10) t.push_back(v);
        for (int v = 1; v <= 240; ++v) t.push_back(v);
        return t;
    }();
    return tempi;
}

int indexOf(int tempo) {
    const auto& l = list();
    for (int i = 0; i < static_cast<int>(l.size()); ++i)
        if (l[i] == tempo) return i;
    return -1;
}

int savedIndex() {
    const auto& l = list();
    const int n = static_cast<int>(l.size());
    const int v = SaveKeys::load(SaveKeys::BPM_value);
    if (SaveKeys::exists(SaveKeys::TrainingBPM)) {
        const float quarter = SaveKeys::load(SaveKeys::TrainingBPM);
        // Quarters of these whole numbers are exact in a float, so == is reliable here. A saved 79
        // beside 20.0 is no index, as entry 79 is tempo 65 and gives 16.25; 79 + 1 = 80 gives
        // 20.0, so the result is index 6.
        const bool asIndex = v >= 0 && v < n && static_cast<float>(l[v]) * 0.25f == quarter;
        // Tempo minus one, as the training setup scene used to write it (tempo 1 to 240).
        if (!asIndex && v >= 0 && v < 240 && static_cast<float>(v + 1) * 0.25f == quarter)
            return indexOf(v + 1);
    }
    // Without a matching "TrainingBPM" the number is taken as an index if it fits the list.
    return v >= 0 && v < n ? v : SaveKeys::BPM_value.def;
}

int savedTempo() {
    return list()[savedIndex()];
}

void save(int tempo) {
    const int i = indexOf(tempo);
    SaveKeys::save(SaveKeys::BPM_value, i >= 0 ? i : SaveKeys::BPM_value.def);
    SaveKeys::save(SaveKeys::TrainingBPM, static_cast<float>(tempo) * 0.25f);
}

}  // namespace TrainingTempo
