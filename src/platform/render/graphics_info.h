#pragma once

#include "game/ground/foundation/device/device.h"

namespace corvane {

// What the current GL context says of its device.
DeviceInfo::GraphicsInfo DescribeGraphics();

} // namespace corvane
