// The wake of a song database, as the title scene and the game scene pay it on every load:
// palette, the whole catalogue, the grouping with the saved selections.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "DataBase.h"
#include "SaveKeys.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "engine/World.h"

namespace {

class SaveFolder {
public:
    SaveFolder() {
        char pattern[] = "/tmp/gy-data-bench-XXXXXX";
        if (mkdtemp(pattern)) dir_ = pattern;
        engine::SaveStore::setDirectory(dir_);
    }
    ~SaveFolder() {
        engine::SaveStore::setDirectory("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::string dir_;
};

void BM_DatabaseWake(benchmark::State& state) {
    SaveFolder folder;
    engine::Debug::setQuiet(true);
    engine::World::reset();
    registerDatabaseTemplate();
    // A played save file: a remembered selection and the device mode.
    SaveKeys::save(SaveKeys::isMobile, false);
    SaveKeys::save(SaveKeys::StageTypeSelectNum, 0, 2);
    engine::GameObject* prefab = engine::Resources::Load(DataBase::kTemplateName);
    for (auto _ : state) {
        engine::GameObject* obj = engine::Instantiate(*prefab);
        benchmark::DoNotOptimize(obj->GetComponent<DataBase>()->SongTypeList.data());
        engine::DestroyImmediate(obj);
    }
    engine::World::reset();
}
BENCHMARK(BM_DatabaseWake)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
