// Random stages: the rule for the stage, the vertex counts, their order, rests or offbeats, the
// caption and the rise of the damage; and the small random helpers.
#include <algorithm>
#include <map>
#include <string>

#include "GameController.h"
#include "SaveKeys.h"
#include "Widgets.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"

using namespace engine;

namespace {

// A uniform integer of a..b, both included.
int randomInclusive(int a, int b) { return Random::Range(a, b + 1); }

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, so a replacement that contains the searched text
    // is not expanded again.
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}

}  // namespace

// Walks the rules by their duration in stages. With 4 fixed stages, rules of 3, 2 and -1 stages
// and StageCnt 8, k starts at 4, drops to 1, then to -1, so the second rule applies. A duration of
// -1 has no end, so rules listed after it are never reached.
const RhythmsRandomData* GameController::getRandomRhythmData() const {
    int k = StageCnt - static_cast<int>(ThisSongDate->rhythm.size());
    for (const RhythmsRandomData& rule : ThisSongDate->random) {
        if (rule.duration == -1) return &rule;
        k -= rule.duration;
        if (k < 0) return &rule;
    }
    // Reached when the durations are used up and no endless rule follows; the null makes
    // buildRandomStage end the run.
    Debug::LogError("ランダムが取得できてない");
    return nullptr;
}

bool GameController::buildRandomStage() {
    // The rule comes first: without one no stage can be built, and the run ends on the
    // game-over screen with the score it reached, the last stage's shapes left behind it.
    const RhythmsRandomData* found = getRandomRhythmData();
    if (!found) {
        gameOver();
        return false;
    }
    const RhythmsRandomData& R = *found;

    destroy_everything();
    Save_stage_for_random();

    const int previousSize = stage_Size;
    stage_Size = R.個数;
    if (stage_Size != previousSize)
        for (GameObject* o : FindGameObjectsWithTag("ox")) Destroy(o);

    std::string caption = lang_num == 1 ? R.説明_eng : R.説明;
    if (R.rest_flag) {
        const std::string ranges = std::to_string(R.MIN) + "-" + std::to_string(R.MAX);
        const std::string rests = std::to_string(R.rest_MIN) + "-" + std::to_string(R.rest_MAX);
        replaceAll(caption, "[RandomRest]",
                   lang_num == 1 ? "Beat: " + ranges + "  Rest: " + rests : "拍: " + ranges + "  休符: " + rests);
    }
    widgets::setText(説明text, caption);

    isRandomNow = true;

    // This choice fixes which repeats can occur: any number, at most two of a value, or none. Each
    // generator returns its values ascending. The layout branches below test the rest and offbeat
    // flags on their own.
    std::vector<int> counts;
    if (R.isAllowOverlap)
        counts = GenerateRandomArray_allowoverlap(R.MIN, R.MAX, R.個数);
    else if (R.backbeat_flag)
        counts = GenerateRandomArray_backbeat(R.MIN, R.MAX, R.個数);
    else
        counts = GenerateRandomArray(R.MIN, R.MAX, R.個数);

    // Adds up from stage to stage, and plus_score takes it off on top of HP_damage: after four
    // stages with an increase of 0.5, a miss costs 2 more HP.
    damage_補正 += R.damageIncrease;

    // The shuffle comes last, so random placement overrides the descending order.
    if (is左から大きい順) std::sort(counts.begin(), counts.end(), std::greater<int>());
    if (SaveKeys::load(SaveKeys::isランダム配置)) ShuffleArray(counts);

    // A stage has five slots, so further counts get no shape.
    const int n = std::min(static_cast<int>(counts.size()), 5);
    if (R.rest_flag) {
        // One flag list per slot and one flat list of every vertex of the stage.
        std::vector<RestList> lists;
        // Drawing from one flat list gives every vertex the same chance, however the shapes differ
        // in size. With counts 3 and 4 it has seven entries, and index 4 is slot 1, vertex 1.
        std::vector<std::pair<int, int>> flat;  // (slot, vertex)
        for (int i = 0; i < n; ++i) {
            lists.push_back(RestList::allFalse(counts[i]));
            for (int v = 0; v < counts[i]; ++v) flat.emplace_back(i, v);
        }
        std::vector<bool> flatRest(flat.size(), false);
        const int r = randomInclusive(R.rest_MIN, R.rest_MAX);
        for (int rest = 0; rest < r && !flat.empty(); ++rest) {
            // The cap on draws ends the search when no free vertex is left: nine rests over seven
            // vertices set seven flags and give up on two.
            for (int draw = 0; draw < 1000; ++draw) {
                const int idx = Random::Range(0, static_cast<int>(flat.size()));
                if (flatRest[idx]) continue;
                flatRest[idx] = true;
                lists[flat[idx].first].set(flat[idx].second, true);
                break;
            }
        }
        reset_現在のポリリズム();
        for (int i = 0; i < n; ++i) {
            c_shape shape(counts[i], false);
            shape.rest = lists[i];  // shared with the slot
            現在のポリリズムBeat[i] = counts[i];
            現在のポリリズムbackbeat[i] = false;
            現在のポリリズムrestlist[i] = lists[i];
            現在のポリリズムOb[i] = MakeNewShape(counts[i], i, &shape, -1, -1);
        }
    } else if (R.backbeat_flag) {
        reset_現在のポリリズム();
        std::map<int, bool> seen;  // vertex count -> offbeat flag of its first shape
        for (int i = 0; i < n; ++i) {
            const bool heads = Random::Range(0, 2) == 1;
            bool backbeat;
            // A repeated vertex count takes the opposite flag, so two shapes of 4 become one on
            // the beat and one off it and do not coincide.
            if (auto it = seen.find(counts[i]); it != seen.end()) {
                backbeat = !it->second;
            } else {
                backbeat = heads;
                seen[counts[i]] = backbeat;
            }
            c_shape shape(counts[i], backbeat);
            現在のポリリズムBeat[i] = counts[i];
            現在のポリリズムbackbeat[i] = backbeat;
            現在のポリリズムrestlist[i] = shape.rest;
            現在のポリリズムOb[i] = MakeNewShape(counts[i], i, &shape, -1, -1);
        }
    } else {
        reset_現在のポリリズム();
        for (int i = 0; i < n; ++i) {
            現在のポリリズムBeat[i] = counts[i];
            現在のポリリズムbackbeat[i] = false;
            現在のポリリズムrestlist[i] = RestList::allFalse(counts[i]);
            現在のポリリズムOb[i] = MakeNewShape(counts[i], i, nullptr, -1, -1);
        }
    }
    set_s_現在のポリリズム_with_answer();
    return true;
}

std::vector<int> GameController::GenerateRandomArray(int MIN, int MAX, int 個数) {
    std::vector<int> out = CreateRandomArray(MIN, MAX, 個数);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<int> GameController::GenerateRandomArray_allowoverlap(int MIN, int MAX, int 個数) {
    std::vector<int> out;
    for (int i = 0; i < 個数; ++i) out.push_back(randomInclusive(MIN, MAX));
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<int> GameController::GenerateRandomArray_backbeat(int MIN, int MAX, int 個数) {
    std::map<int, int> taken;
    std::vector<int> out;
    // Bounded by the values on offer: a count above twice the range could never be met.
    const int limit = std::min(個数, 2 * std::max(0, MAX - MIN + 1));
    while (static_cast<int>(out.size()) < limit) {
        const int v = randomInclusive(MIN, MAX);
        // A value is taken twice at most, because buildRandomStage tells the pair apart by one
        // offbeat flag. For 3 to 4 with five wanted, the limit above is 4 and the result is 3, 3,
        // 4, 4.
        if (taken[v] >= 2) continue;
        ++taken[v];
        out.push_back(v);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Draws without putting back, so the values are distinct; a range of 3 to 5 asked for four values
// gives three.
std::vector<int> GameController::CreateRandomArray(int min, int max, int count) {
    std::vector<int> pool;
    for (int v = min; v <= max; ++v) pool.push_back(v);
    std::vector<int> out;
    for (int i = 0; i < count && !pool.empty(); ++i) {
        const int idx = Random::Range(0, static_cast<int>(pool.size()));
        out.push_back(pool[idx]);
        pool.erase(pool.begin() + idx);
    }
    return out;
}

std::vector<int>& GameController::ShuffleArray(std::vector<int>& array) {
    for (int i = static_cast<int>(array.size()) - 1; i >= 1; --i) {
        // j may equal i, so an element can stay where it is, which an even shuffle needs.
        const int j = randomInclusive(0, i);
        std::swap(array[i], array[j]);
    }
    return array;
}
