/*
 * Collects the figures that the diagnostics store and describes their fields. MakeRequest captures
 * the game's situation at the moment of the call, and RuntimeInfo::Get does the same for the
 * application and the device. Both are plain values inside the three record types, which alone
 * carry a type number and are registered at the end. A new figure needs a member, a line in its
 * Describe and a value in the function that fills it.
 */
#include "game/ground/app/performance/performance_records.h"

#include "base/fields/fields.h"
#include "engine/graphics/screen.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/i_gameplay_status.h"
#include "game/ground/app/time/i_time_manager.h"
#include "game/ground/connection/session/i_server_manager.h"
#include "game/ground/content/configs/record_stream.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/scenes/i_scene_manager.h"
#include "game/ground/services/nuvra_manager.h"
#include "game/ground/windows/screen_behaviour.h"

namespace corvane {

void PerformanceRequest::Describe(Fields<PerformanceRequest>& f) {
    f.With(StoredWithPresence{});
    f("PlayerId", &PerformanceRequest::PlayerId);
    // UTC by the time manager, whereas Time below is the engine's unscaled clock.
    f("DateTime", &PerformanceRequest::DateTime);
    f("Scene", &PerformanceRequest::Scene);
    // The id of the screen's prefab, found by CurrentScreenTemplate, and 0 when there is none.
    f("Screen", &PerformanceRequest::Screen);
    f("Mode", &PerformanceRequest::Mode);
    f("Point", &PerformanceRequest::Point);
    f("Complexity", &PerformanceRequest::Complexity);
    f("Progress", &PerformanceRequest::Progress);
    f("BatteryStatus", &PerformanceRequest::BatteryStatus);
    // Filled with the same figure as TotalAllocatedMemory.
    f("UsedHeapSize", &PerformanceRequest::UsedHeapSize);
    f("ManagedHeapSize", &PerformanceRequest::ManagedHeapSize);
    f("ManagedUsedSize", &PerformanceRequest::ManagedUsedSize);
    f("TotalAllocatedMemory", &PerformanceRequest::TotalAllocatedMemory);
    f("TotalReservedMemory", &PerformanceRequest::TotalReservedMemory);
    f("TotalUnusedReservedMemory", &PerformanceRequest::TotalUnusedReservedMemory);
    f("BatteryLevel", &PerformanceRequest::BatteryLevel);
    f("Frame", &PerformanceRequest::Frame);
    // The clock that PerformanceManager prints in its rate and pause messages, so a record can be
    // placed among those log lines.
    f("Time", &PerformanceRequest::Time);
}

namespace {

// Gives 0 both when no screen is open and when the open one has no window data yet.
uint32_t CurrentScreenTemplate() {
    const Ref<ScreenBehaviour> screen = AppController::Window()->CurrentScreen();
    return screen && screen->WindowData() ? screen->WindowData()->Prefab.Id : 0;
}

} // namespace

// Call this only once the server, time, scene and window managers and a gameplay status are in
// place, since their results are used directly.
PerformanceRequest PerformanceRequest::MakeRequest() {
    // Taken once, so that mode, point, complexity and progress belong to the same situation.
    const IGameplayStatus::Situation battle = IGameplayStatus::Current()->CurrentSituation();
    // One reading serves all the memory fields, which keeps them consistent: 300 reserved and 220
    // allocated give 80 unused.
    const MemoryFigures memory = PlatformTools::Profiler().Memory();
    const BatteryInfo battery = PlatformTools::Battery();
    // The initialisers must follow the order in which the struct declares its members, and a
    // member left out keeps its default, as the two managed sizes do. Time is written with its
    // namespace because the plain name means the struct's own member here.
    return {.PlayerId = AppController::Server()->Uid().Id,
            .DateTime = AppController::Time()->SystemTimeUTC(),
            .Scene = AppController::Scene()->SceneId().Id,
            .Screen = CurrentScreenTemplate(),
            .Mode = battle.Mode,
            .Point = battle.Point,
            .Complexity = battle.Complexity,
            .Progress = battle.Progress,
            .BatteryStatus = static_cast<int>(battery.Status),
            .UsedHeapSize = memory.Allocated,
            .TotalAllocatedMemory = memory.Allocated,
            .TotalReservedMemory = memory.Reserved,
            .TotalUnusedReservedMemory = memory.Reserved - memory.Allocated,
            .BatteryLevel = battery.Level,
            .Frame = static_cast<int>(corvane::Time::Frame()),
            .Time = static_cast<float>(corvane::Time::Unscaled())};
}

void RuntimeInfo::Describe(Fields<RuntimeInfo>& f) {
    f.With(StoredWithPresence{});
    f("ProductName", &RuntimeInfo::ProductName);
    f("Version", &RuntimeInfo::Version);
    f("IsDebugBuild", &RuntimeInfo::IsDebugBuild);
    f("Identifier", &RuntimeInfo::Identifier);
    f("EngineVersion", &RuntimeInfo::EngineVersion);
    // Described although Get leaves it out, as are DeviceType and GraphicsDeviceType below.
    f("Platform", &RuntimeInfo::Platform);
    f("SystemLanguage", &RuntimeInfo::SystemLanguage);
    f("DeviceUniqueIdentifier", &RuntimeInfo::DeviceUniqueIdentifier);
    f("DeviceName", &RuntimeInfo::DeviceName);
    f("DeviceModel", &RuntimeInfo::DeviceModel);
    f("DeviceType", &RuntimeInfo::DeviceType);
    f("OperatingSystem", &RuntimeInfo::OperatingSystem);
    f("ProcessorCount", &RuntimeInfo::ProcessorCount);
    f("ProcessorFrequency", &RuntimeInfo::ProcessorFrequency);
    f("ProcessorType", &RuntimeInfo::ProcessorType);
    // The tier's plain number, which PerformanceManager casts to GraphicsTier.
    f("ActiveTier", &RuntimeInfo::ActiveTier);
    f("GraphicsDeviceId", &RuntimeInfo::GraphicsDeviceId);
    f("GraphicsDeviceName", &RuntimeInfo::GraphicsDeviceName);
    f("GraphicsDeviceType", &RuntimeInfo::GraphicsDeviceType);
    f("GraphicsDeviceVendor", &RuntimeInfo::GraphicsDeviceVendor);
    f("GraphicsDeviceVendorId", &RuntimeInfo::GraphicsDeviceVendorId);
    f("GraphicsDeviceVersion", &RuntimeInfo::GraphicsDeviceVersion);
    f("GraphicsMemorySize", &RuntimeInfo::GraphicsMemorySize);
    f("GraphicsMultiThreaded", &RuntimeInfo::GraphicsMultiThreaded);
    f("GraphicsShaderLevel", &RuntimeInfo::GraphicsShaderLevel);
    f("MaxTextureSize", &RuntimeInfo::MaxTextureSize);
    f("SystemMemorySize", &RuntimeInfo::SystemMemorySize);
    f("ScreenWidth", &RuntimeInfo::ScreenWidth);
    f("ScreenHeight", &RuntimeInfo::ScreenHeight);
    f("ScreenDpi", &RuntimeInfo::ScreenDpi);
}

// The tier and the screen's size are those of the moment of the call, so a record made after the
// manager has lowered the tier shows the lowered one. IsDebugBuild tells whether the profiler is
// supported, and EngineVersion repeats the application's version.
RuntimeInfo RuntimeInfo::Get() {
    const ApplicationInfo& app = PlatformTools::Application();
    const DeviceInfo& device = PlatformTools::Device();
    const DeviceInfo::GraphicsInfo& graphics = device.Graphics;
    // There is one platform, one kind of device and one graphics interface, so their numbers stay 0.
    return {.ProductName = app.ProductName,
            .Version = app.Version,
            .IsDebugBuild = PlatformTools::Profiler().Supported(),
            .Identifier = app.Identifier,
            .EngineVersion = app.Version,
            .SystemLanguage = static_cast<int>(app.SystemLanguage),
            .DeviceUniqueIdentifier = NuvraManager::Instance().OpenUDID().value_or(""),
            .DeviceName = device.Name,
            .DeviceModel = device.Model,
            .OperatingSystem = device.OperatingSystem,
            .ProcessorCount = device.ProcessorCount,
            .ProcessorFrequency = device.ProcessorFrequency,
            .ProcessorType = device.ProcessorType,
            .ActiveTier = graphics.Tier,
            .GraphicsDeviceId = graphics.Id,
            .GraphicsDeviceName = graphics.Name,
            .GraphicsDeviceVendor = graphics.Vendor,
            .GraphicsDeviceVendorId = graphics.VendorId,
            .GraphicsDeviceVersion = graphics.Version,
            .GraphicsMemorySize = graphics.Memory,
            .GraphicsMultiThreaded = graphics.MultiThreaded,
            .GraphicsShaderLevel = graphics.ShaderLevel,
            .MaxTextureSize = graphics.MaxTextureSize,
            .SystemMemorySize = device.SystemMemory,
            .ScreenWidth = Screen::Width(),
            .ScreenHeight = Screen::Height(),
            .ScreenDpi = Screen::Dpi()};
}

void PerformanceMark::Describe(Fields<PerformanceMark>& f) {
    // A new record type takes a number of its own, as the three here and the manager's config do.
    f.With(ConfigTypeId{1013});
    f("RuntimeInfo", &PerformanceMark::RuntimeInfo);
    f("Request", &PerformanceMark::Request);
    // The first value is the newest, so frames 1 to 5 are stored as 5, 1, 2, 3, 4. Moving the
    // first value to the end restores the order in time.
    f("Frames", &PerformanceMark::Frames);
}

void PerformanceProfiler::Describe(Fields<PerformanceProfiler>& f) {
    f.With(ConfigTypeId{1014});
    // One request stands for the whole run, however many parts are listed, so the situation is not
    // known for each part.
    f("Request", &PerformanceProfiler::Request);
    f("Parts", &PerformanceProfiler::Parts);
}

void PerformanceSnapshot::Describe(Fields<PerformanceSnapshot>& f) {
    f.With(ConfigTypeId{1015});
    f("Request", &PerformanceSnapshot::Request);
    f("Snapshot", &PerformanceSnapshot::Snapshot);
}

// Constants at namespace scope are private to their source file, so these names cannot clash with
// the registrations in other files. They are constructed during static initialisation, whose order
// across source files is not fixed, so they should not come to depend on objects defined
// elsewhere.
const Registered<PerformanceMark> mark;
const Registered<PerformanceProfiler> profiler;
const Registered<PerformanceSnapshot> snapshot;

} // namespace corvane
