/*
 * Packs a position into one step from 0 to 255 per axis of a rectangle and unpacks it again,
 * losing z.
 */
#include "game/coop/network/network_messages.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

int32_t Step(float value, float min, float size) {
    if (size <= 0)
        return 0;
    const float clamped = std::clamp(value, min, min + size);
    // With min 0 and size 10, the value 5 gives 127.5 and so step 127, which unpacks to about
    // 4.98.
    return static_cast<int32_t>(std::floor((clamped - min) / size * 255)) & 0xFF;
}

} // namespace

ScreenPoint FastUpdatePositionMessage::ToPoint(Vector3 position, const Rect& rect) {
    return {Step(position.x, rect.XMin(), rect.width), Step(position.y, rect.YMin(), rect.height)};
}

Vector3 FastUpdatePositionMessage::GetPosition(const Rect& rect) const {
    return {rect.XMin() + rect.width * X / 255.0f, rect.YMin() + rect.height * Y / 255.0f, 0};
}

} // namespace corvane
