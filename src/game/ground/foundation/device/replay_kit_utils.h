#pragma once

namespace corvane {

// Screen recording, which this platform does not offer: nothing is ever available, and every request is turned down.
class ReplayKitUtils {
public:
    // Asks for the next battle to be recorded.
    static inline bool RecordNextGameplay = false;

    static bool Available() { return false; }
    static bool IsRecordingAvailable() { return false; }
    static bool IsRecording() { return false; }
    static bool TryRecord() { return false; }
    static bool StartRecording(bool withMicrophone) { return false; }
    static void StopRecording() {}
    static void ShowPreview() {}
    static void Discard() {}
};

} // namespace corvane
