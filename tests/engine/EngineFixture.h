#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"

// Every engine test starts from an empty world and keeps the log to itself.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::reset();
        engine::Debug::setQuiet(true);
        engine::Debug::startCapture();
    }
    void TearDown() override;

public:
    engine::World& world() { return engine::World::get(); }
    void frame(float dt = 1.0f / 60) { world().step(dt, input); }
    engine::InputState input;
};

// Records its life calls into a shared journal.
struct Journal {
    std::vector<std::string> lines;
    void add(const std::string& s) { lines.push_back(s); }
    bool has(const std::string& s) const {
        for (auto& l : lines)
            if (l == s) return true;
        return false;
    }
    int indexOf(const std::string& s) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == s) return static_cast<int>(i);
        return -1;
    }
};

// Records its life calls into the journal it was made with (Probe::sink at construction), so
// even the Awake that runs inside AddComponent is seen.
struct Probe : engine::ComponentT<Probe> {
    static inline Journal* sink = nullptr;
    Journal* journal = sink;
    std::string label;
    int value = 0;
    int valueAtStart = -1;
    void note(const std::string& what) {
        if (journal) journal->add(label + what);
    }
    void Awake() override { note(".Awake"); }
    void Start() override {
        valueAtStart = value;
        note(".Start");
    }
    void Update() override { note(".Update"); }
    void OnDestroy() override { note(".OnDestroy"); }
};

// Journals are locals of the test bodies: silence the probes before the world is cleared.
inline void EngineTest::TearDown() {
    for (auto* p : engine::World::get().findObjectsOfType<Probe>(true)) p->journal = nullptr;
    Probe::sink = nullptr;
    engine::World::reset();
}
