/*
 * Shows names literally, either by switching a label's rich text off or by wrapping each opening
 * bracket, without which no tag can start.
 */
#include "game/presentation/kit/utility/player_names.h"

#include "engine/canvas/graphics/label.h"

namespace corvane::PlayerNames {

void Show(Label& label, std::string_view name) {
    label.SetRich(false);
    label.SetText(name);
}

std::string InRichText(std::string_view name) {
    std::string text;
    text.reserve(name.size());
    for (const char c : name) {
        if (c == '<')
            text += "<noparse><</noparse>";
        else
            text += c;
    }
    return text;
}

} // namespace corvane::PlayerNames
