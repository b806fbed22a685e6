/*
 * Drives the performance manager, its tier configuration and two statistics recorders, and checks
 * the numbers and files they leave. Where frame timing matters, a test boots a client, adds a
 * camera that carries the benchmark, and calls RunAt with a frame rate and a span in seconds, so
 * 20 and 0.5 mean ten frames of 0.05 seconds. Binary records are read back from disk through
 * ReadOnly, which expects a single file of its kind. The configuration test works on a bare config
 * object and needs no client.
 */
#include "base/files.h"
#include "base/stream/fast_buffer_reader.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/screen.h"
#include "engine/scene/time.h"
#include "game/ground/app/app_controller.h"
#include "game/ground/app/performance/benchmark.h"
#include "game/ground/app/performance/performance_manager.h"
#include "game/ground/engine_utils/camera/game_camera.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/foundation/statistics/fps_logger.h"
#include "game/ground/foundation/statistics/loading_time_stat.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

Ref<GameCamera> AddBenchmarkCamera() {
    const Ref<SceneObject> camera = SceneObject::Create("Camera");
    camera->AddComponent<Camera>();
    const Ref<GameCamera> gameCamera = camera->AddComponent<GameCamera>();
    camera->AddComponent<Benchmark>();
    return gameCamera;
}

// Looks in the folder itself, not its subfolders, and compares the extension with its dot. A
// folder that does not exist throws, and the order of the result is unspecified, so callers rely
// on the count alone or on there being one file.
std::vector<std::filesystem::path> FilesIn(const std::string& folder, std::string_view extension) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == extension)
            files.push_back(entry);
    }
    return files;
}

template <class Record>
Ptr<Record> ReadOnly(const std::string& folder, std::string_view extension) {
    const auto files = FilesIn(folder, extension);
    // A fatal assertion cannot be used in a function that returns a value, so a wrong count is
    // only noted here; with no file, at(0) then throws and ends the test.
    EXPECT_EQ(files.size(), 1u);
    const Bytes bytes = Files::Read(files.at(0));
    FastBufferReader reader(bytes);
    const auto record = Make<Record>();
    record->Deserialize(reader);
    return record;
}

TEST(Performance, ASlowSceneStepsDownAndStartsThereNextTime) {
    const TempDir device;
    {
        ClientDriver client(device / "data");
        client.Boot();
        const Ref<GameCamera> camera = AddBenchmarkCamera();
        // The step down falls between 12.8 and 13.3 seconds at 20 frames a second: none after this
        // call, one after the next.
        client.RunAt(20, 12.8f);
        EXPECT_EQ(AppController::Performance()->Rate(), 0);
        client.RunAt(20, 0.5f);
        EXPECT_EQ(AppController::Performance()->Rate(), 1);
        EXPECT_EQ(AppController::Performance()->Fps(), 20);
        EXPECT_FLOAT_EQ(camera->Scale, 0.8f);
        camera->Node().DestroyNow();
    }

    ClientDriver client(device / "data");
    client.Boot();
    AddBenchmarkCamera();
    const Ref<PerformanceManager> performance = AppController::Performance();
    // This client has not been run at a slow rate yet, so the 1 comes from what the first one left
    // in the data folder.
    EXPECT_EQ(performance->Rate(), 1);

    // One step past the three rates, which uses the last of them.
    client.RunAt(20, 50);
    EXPECT_EQ(performance->Rate(), 3);
    EXPECT_EQ(Screen::TargetFrameRate(), 30);
    EXPECT_EQ(Screen::VSyncCount(), 2);

    // A return from the background is given 15 seconds, and then 30 fast ones earn a step back.
    client.StayInBackground(TimeSpan::FromSeconds(1));
    // 44 seconds are the 15 of grace and 29 fast ones, one short of the 30; the next 2 pass the
    // mark at 45.
    client.RunAt(30, 44);
    EXPECT_EQ(performance->Rate(), 3);
    client.RunAt(30, 2);
    EXPECT_EQ(performance->Rate(), 2);
}

TEST(Performance, AConditionAndALimitFallBackOnLowerTiers) {
    const auto config = Make<PerformanceManagerConfig>();
    config->Conditions = {{GraphicsTier::Tier1, {"slow"}}, {GraphicsTier::Tier2, {"slow"}}};
    config->Limits = {{GraphicsTier::Tier2, {0.5f}}};
    EXPECT_FALSE(config->GetCondition(GraphicsTier::Tier3)->Check("slow"));
    // A condition turns down the words it lists, and case counts, so "slow" fails where "Slow"
    // passes.
    EXPECT_TRUE(config->GetCondition(GraphicsTier::Tier3)->Check("Slow"));
    // Tier1 has an entry of its own and still gets null, so a caller has to test the result before
    // using it.
    EXPECT_EQ(config->GetCondition(GraphicsTier::Tier1), nullptr);
    EXPECT_EQ(config->GetLimit(GraphicsTier::Tier3).Scale, 0.5f);
    EXPECT_EQ(config->GetLimit(GraphicsTier::Tier1).FrameRate, 60);
    EXPECT_EQ(config->GetRateLimit(2).FrameRate, 60);
}

TEST(Performance, MarksProfilingRunsAndSnapshotsLeaveTheirRecords) {
    ClientDriver client;
    client.Options.Settings["Build.ProfilerSupported"] = "true";
    client.Boot();
    AddBenchmarkCamera();
    const Ref<PerformanceManager> performance = AppController::Performance();

    const int64_t asked = Time::Frame();
    performance->SetProfilerEnabled(true);
    performance->TakeSnapshot();
    performance->TakeSnapshot();
    performance->RequestMark();
    client.Step(120);
    performance->RequestMark();
    EXPECT_FALSE(performance->HasMarks());
    // One frame of 0.1 seconds, the 121st after the request, stands out among the ordinary ones
    // and is looked for at the start of the mark's frames. The 200 steps after it bring the total
    // to 321, enough for the profiler to begin its second part at 301.
    client.RunAt(10, 0.1f);
    client.Step(200);
    performance->DumpMarks();

    const auto mark = ReadOnly<PerformanceMark>(PerformanceManager::MarkPath(), ".perfmark");
    EXPECT_EQ(mark->Request.Frame, asked);
    EXPECT_FLOAT_EQ(mark->Frames.at(0), 0.1f);
    EXPECT_FLOAT_EQ(mark->Frames.at(599), Driver::FrameTime);

    const auto run = ReadOnly<PerformanceProfiler>(PerformanceManager::ProfilerPath(), ".perfprof");
    ASSERT_EQ(run->Parts.size(), 2u);
    EXPECT_TRUE(run->Parts[1].ends_with(Args("_{0}.raw", asked + 301)));
    // This leaves a second profiler record, so it has to come after ReadOnly, which accepts just
    // one.
    performance->SetProfilerEnabled(true);
    EXPECT_EQ(FilesIn(PerformanceManager::ProfilerPath(), ".perfprof").size(), 2u);

    EXPECT_TRUE(
        Files::Exists(ReadOnly<PerformanceSnapshot>(PerformanceManager::SnapshotPath(), ".perfsnap")->Snapshot));
}

TEST(Performance, TheRecordersReportWhatTheyWereTold) {
    ClientDriver client;
    client.Boot();

    FpsLogger::Enabled = true;
    FpsLogger::LogSample(9, 9, 9, 9);
    FpsLogger::Start();
    // The switch counts when the log starts: samples after this are still written, while the one
    // before Start is not. The fifth column is derived, 0.5 giving 2 and 0 giving 0 instead of a
    // division by zero.
    FpsLogger::Enabled = false;
    FpsLogger::LogSample(1, 0.5f, 2, 3);
    FpsLogger::LogSample(2, 0, 2, 3);
    FpsLogger::Stop();
    EXPECT_EQ(Files::ReadText(PlatformTools::Application().TemporaryCachePath / "fps.log"),
              "1\t0.5\t2\t3\t2\n2\t0\t2\t3\t0\n");

    LoadingTimeStat::Start(std::nullopt);
    LoadingTimeStat::Open("art");
    client.Clock.Advance(TimeSpan::FromSeconds(1));
    // Opening the same name again does not restart its time: the close still reports the 1000 ms
    // since the first opening.
    LoadingTimeStat::Open("art");
    LoadingTimeStat::Close("art");
    LoadingTimeStat::Close("never opened");
    EXPECT_EQ(LoadingTimeStat::GetLastMessage(), "art");
    LoadingTimeStat::Stop();
    EXPECT_TRUE(client.Lines.Has(">>>\t(   0 ms)\t'art'\n[Memory] "));
    EXPECT_TRUE(client.Lines.Has("###\t(1000 ms)\t'art' 1000 ms\n"));
    EXPECT_TRUE(client.Lines.Has("[Default] TOTAL 1000 ms"));
    EXPECT_EQ(LoadingTimeStat::GetLastMessage(), std::nullopt);
}

} // namespace
} // namespace corvane
