#pragma once

#include "base/format.h"
#include "base/math/color.h"
#include "base/token.h"
#include "game/ground/windows/window_behaviour.h"

#include <span>

namespace corvane {

class Image;
class Label;
class Sprite;

// A short message that closes itself after a few seconds of real time. At most one is up: a new text takes the place
// of the one shown, and the same text again is dropped, so that taps on a locked control do not stack toasts or
// restart the count. Most of them warn; one that tells of something done wears the look of success instead, so that
// good news never reads as a warning.
class WarningWindow final : public WindowBehaviour {
public:
    class WarningWindowData final : public WindowData {
    public:
        explicit WarningWindowData(std::string text, bool done = false) : Text(std::move(text)), Done(done) {}

        std::string Text;
        bool Done;
    };

    static const SceneObjectLinkSafe& Prefab();

    // A queued toast waits for the windows queued before it. The text is localised once more when the toast opens, so
    // that a key shows its text and a plain message stays as it is.
    static void Show(std::string_view message, bool queued);
    // The same toast for something that went as the player asked.
    static void ShowDone(std::string_view message, bool queued);
    static void ShowKey(std::string_view messageKey, bool queued);
    static void CloseWarning();

    static void Describe(Fields<WarningWindow>& f);

    Ref<Label> WarningText;
    // The sign beside the text, and its two looks.
    Ref<Image> Icon;
    Ptr<Sprite> WarningSprite;
    Color WarningColor = Color::White;
    Ptr<Sprite> DoneSprite;
    Color DoneColor = Color::White;

protected:
    void BeforeOpen() override;
    void AfterOpen() override;
    void BeforeClose() override;
    void OnDestroy() override;

private:
    static void Open(std::string_view message, bool queued, bool done);
    static void Opening(WarningWindow& window);
    void Forget();

    static inline Ref<WarningWindow> _lastWarning;

    float _windowTime = 3; // Seconds.
    std::string _text;     // As it was asked for.
    Token _timer;
};

// Warnings from anywhere.
namespace WarningExtensions {
void Warning(std::string_view text, bool queued);
void WarningLocalized(std::string_view text, bool queued);
// Always queued.
void WarningLocalized(std::string_view format, std::span<const FormatArgument> variables);
} // namespace WarningExtensions

} // namespace corvane
