#pragma once

#include "game/ground/content/assets/asset_links.h"
#include "game/ground/content/configs/config_links.h"

namespace corvane {

enum class DialogPosition : int32_t { Left = 0, Right = 1 };
CORVANE_ENUM(DialogPosition, Left, Right)

// One line of a character dialog: who speaks, what they say, and how they are shown.
struct DialogMessage {
    std::string Title;            // A key: the speaker's name.
    std::string Description;      // A key: the words.
    SpriteLink Visual;            // The speaker's portrait, or none.
    SceneObjectLink VisualPrefab; // Shown in place of or beside the portrait, or none.
    DialogPosition Position = DialogPosition::Left;
    bool IsMirrored = false; // Turns the portrait the other way.

    static void Describe(Fields<DialogMessage>& f);
};

// The lines that a dialog says instead of its own while an add-on is loaded.
class DialogMessagesOverride final : public Object {
public:
    AddonConfigLinkSafe Addon;
    std::optional<std::vector<DialogMessage>> Messages;

    static void Describe(Fields<DialogMessagesOverride>& f);
};

} // namespace corvane
