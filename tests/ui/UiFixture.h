#pragma once

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/EventSystem.h"
#include "platform/headless/HeadlessBackend.h"

// A fresh world with the UI event system in its frame, driven by the headless backend.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::reset();
        engine::ui::EventSystem::get().reset();
        engine::ui::installEventSystem();
        engine::ScreenCapture::clear();
        engine::Debug::setQuiet(true);
        engine::Debug::startCapture();
    }
    void TearDown() override {
        engine::World::reset();
        engine::ui::EventSystem::get().reset();
    }
    engine::World& world() { return engine::World::get(); }
    platform::HeadlessBackend backend{1920, 1080};
};
