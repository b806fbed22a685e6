#pragma once

#include "base/date_time.h"
#include "game/ground/content/configs/config_base.h"

// What the diagnostics write. The client never reads them back.

namespace corvane {

// The game's situation at one frame.
struct PerformanceRequest {
    int PlayerId = 0;
    corvane::DateTime DateTime;
    uint32_t Scene = 0;
    uint32_t Screen = 0;

    // All 0 outside a battle.
    uint32_t Mode = 0;
    int Point = 0;
    int Complexity = 0;
    float Progress = 0;

    int BatteryStatus = 0;
    int64_t UsedHeapSize = 0;
    int64_t ManagedHeapSize = 0; // No heap here is collected, so these two stay 0.
    int64_t ManagedUsedSize = 0;
    int64_t TotalAllocatedMemory = 0;
    int64_t TotalReservedMemory = 0;
    int64_t TotalUnusedReservedMemory = 0;
    float BatteryLevel = 0;
    int Frame = 0;
    float Time = 0;

    static void Describe(Fields<PerformanceRequest>& f);
    // Of this frame.
    static PerformanceRequest MakeRequest();
};

// The application and the device.
struct RuntimeInfo {
    std::string ProductName, Version;
    bool IsDebugBuild = false;
    std::string Identifier, EngineVersion;
    int Platform = 0, SystemLanguage = 0;
    std::string DeviceUniqueIdentifier, DeviceName, DeviceModel;
    int DeviceType = 0;
    std::string OperatingSystem;
    int ProcessorCount = 0, ProcessorFrequency = 0;
    std::string ProcessorType;
    int ActiveTier = 0, GraphicsDeviceId = 0;
    std::string GraphicsDeviceName;
    int GraphicsDeviceType = 0;
    std::string GraphicsDeviceVendor;
    int GraphicsDeviceVendorId = 0;
    std::string GraphicsDeviceVersion;
    int GraphicsMemorySize = 0;
    bool GraphicsMultiThreaded = false;
    int GraphicsShaderLevel = 0, MaxTextureSize = 0, SystemMemorySize = 0, ScreenWidth = 0, ScreenHeight = 0;
    float ScreenDpi = 0;

    static void Describe(Fields<RuntimeInfo>& f);
    static RuntimeInfo Get();
};

class PerformanceMark final : public ConfigBase {
public:
    corvane::RuntimeInfo RuntimeInfo;
    PerformanceRequest Request;
    std::vector<float> Frames; // Durations: the newest, and then the others from the oldest on.

    static void Describe(Fields<PerformanceMark>& f);
};

class PerformanceProfiler final : public ConfigBase {
public:
    PerformanceRequest Request;
    std::vector<std::string> Parts;

    static void Describe(Fields<PerformanceProfiler>& f);
};

class PerformanceSnapshot final : public ConfigBase {
public:
    PerformanceRequest Request;
    std::string Snapshot;

    static void Describe(Fields<PerformanceSnapshot>& f);
};

} // namespace corvane
