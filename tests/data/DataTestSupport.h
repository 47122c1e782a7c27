// Shared fixture of the data tests: a fresh world, an empty save file in a folder of its own
// and a captured, quiet log.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "DataBase.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "engine/World.h"

class DataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/gy-data-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        engine::SaveStore::setDirectory(dir_);
        engine::World::reset();
        registerDatabaseTemplate();
        engine::Debug::setQuiet(true);
        engine::Debug::startCapture();
        engine::Debug::clearCaptured();
    }
    void TearDown() override {
        engine::World::reset();
        engine::SaveStore::setDirectory("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // A database as the title and game scenes make it: instantiated from its template.
    DataBase* makeDatabase() {
        engine::GameObject* prefab = engine::Resources::Load(DataBase::kTemplateName);
        if (!prefab) return nullptr;
        engine::GameObject* obj = engine::Instantiate(*prefab);
        return obj ? obj->GetComponent<DataBase>() : nullptr;
    }

    std::string dir_;
};
