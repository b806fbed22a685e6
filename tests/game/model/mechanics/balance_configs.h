/*
 * Gives tests a config database in memory and helpers that send a record through its stream form.
 * The constructor installs the config manager and then makes the mechanics singleton in it; the
 * destructor releases both, since they are global and would reach the next test.
 */
#pragma once

#include "base/stream/fast_buffer_reader.h"
#include "base/stream/fast_buffer_writer.h"
#include "game/ground/content/configs/asset_resolver.h"
#include "game/ground/content/configs/config_manager.h"
#include "game/ground/content/configs/configs_reader.h"
#include "game/model/mechanics/mechanic_config.h"
#include "support/paths.h"

#include <gtest/gtest.h>

namespace corvane {

// An empty config database in which a test makes the manager configs it needs, in memory.
class BalanceConfigs : public testing::Test {
protected:
    BalanceConfigs() {
        // The manager has to be in place first, because the singleton below is created through the
        // resource system.
        ResourceSystem::SetConfigs(Make<ConfigManager>(_resolver, _reader));
        _mechanics = ResourceSystem::CreateSingleton<MechanicConfig>();
    }
    ~BalanceConfigs() override {
        AbstractManagerConfig::Release();
        ResourceSystem::ReleaseInstance();
    }

    MechanicConfig& Mechanics() { return *_mechanics; }

    // A config record in its stream form, and back.
    static Bytes Write(const ConfigBase& record) {
        FastBufferWriter writer;
        record.Serialize(writer);
        return writer.ToArray();
    }
    template <class T>
    static Ptr<T> Read(const Bytes& bytes) {
        FastBufferReader reader(bytes);
        auto record = Make<T>();
        record->Deserialize(reader);
        // Catches a reader and a writer that disagree on length even when the fields that a test
        // looks at are right.
        EXPECT_EQ(reader.Position(), static_cast<int>(bytes.size())) << "the record reads all that it wrote";
        return record;
    }
    template <class T>
    static Ptr<T> RoundTrip(const T& record) {
        return Read<T>(Write(record));
    }

private:
    // Members are built in this order, and the reader needs the directory's path.
    TempDir _dir;
    Ptr<AssetResolver> _resolver = Make<AssetResolver>();
    Ptr<IConfigsReader> _reader = Make<JsonConfigBaseReader>(_dir.Path());
    Ptr<MechanicConfig> _mechanics;
};

} // namespace corvane
