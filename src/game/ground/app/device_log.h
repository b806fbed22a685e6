#pragma once

namespace corvane {

// One log entry about the application and the hardware, for support.
void LogDeviceInfo();

} // namespace corvane
