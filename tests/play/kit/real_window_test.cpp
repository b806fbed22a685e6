#include "play/kit/real_window.h"

#include "engine/graphics/screen.h"
#include "support/client/client_driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace corvane {
namespace {

using namespace std::chrono_literals;
using Rgb = RealWindow::Rgb;

bool IsAmber(Rgb pixel) {
    return pixel.R > 230 && pixel.G > 130 && pixel.B < 130;
}

bool IsCyan(Rgb pixel) {
    return pixel.R < 190 && pixel.G > 190 && pixel.B > 230;
}

bool IsWhite(Rgb pixel) {
    return pixel.R > 170 && pixel.G > 170 && pixel.B > 170;
}

// Works the gallery in the real program, by points of the 540 x 960 canvas from its upper left corner.
class GalleryWindow : public testing::Test {
protected:
    void Resize(Vector2Int size) {
        Window.Do(Args("windowmove {{0}} 0 0 windowsize --sync {{0}} {0} {1}", size.x, size.y));
    }

    void Click(Vector2 point, int button = 1) {
        const Vector2Int pixel = ToPixel(point);
        Window.Do(Args("mousemove --window {{0}} {0} {1} click {2}", pixel.x, pixel.y, button));
    }

    // Waits until a short stretch from the point to the right has such a pixel, or has none.
    bool Shows(Vector2 point, bool (*matches)(Rgb), bool wanted = true, std::chrono::seconds patience = 20s) {
        constexpr int Stretch = 12;
        const Vector2Int pixel = ToPixel(point);
        for (const auto limit = std::chrono::steady_clock::now() + patience;
             std::chrono::steady_clock::now() < limit;) {
            if (std::ranges::any_of(Window.Row(pixel.x, pixel.y, Stretch), matches) == wanted)
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    ClientDriver Host; // Only for its server.
    // A first start with a window asks how to go on; the gallery goes on as play.
    TempDir Folder;
    RealWindow Window{Args("'{0}' --data-dir '{1}' --server {2} --set Debug.Gallery=true "
                           "--set Debug.StartMenuChoice=Unknown",
                           (BuildFolder() / "bin/corvane").string(), Folder.Path().string(), Host.Server().Url())};

private:
    Vector2Int ToPixel(Vector2 point) const {
        const Rect place = Screen::PlaceIn(Window.Size());
        const Vector2 pixel = point * (place.height / Screen::DefaultSize.y);
        return {static_cast<int>(place.x + pixel.x), static_cast<int>(pixel.y)};
    }
};

TEST_F(GalleryWindow, TakesMouseAndKeysSurvivesResizingAndCloses) {
    const Vector2 launch(135, 905), shakeSwitch(456, 512), callSign(380, 344), typed(214, 345), collect(290, 635);

    ASSERT_TRUE(Shows(launch, IsAmber));
    Window.Do("windowfocus --sync {0}");
    ASSERT_TRUE(Shows(shakeSwitch, IsCyan, false));
    Click(shakeSwitch);
    EXPECT_TRUE(Shows(shakeSwitch, IsCyan));

    // A busy machine may deliver the keys before the frame that focuses the field, which then drops them, so the
    // tap and the typing are tried again a few times.
    ASSERT_TRUE(Shows(typed, IsWhite, false));
    bool typedShows = false;
    for (int attempt = 0; attempt < 4 && !typedShows; ++attempt) {
        Click(callSign);
        std::this_thread::sleep_for(300ms);
        Window.Do("type HHH");
        typedShows = Shows(typed, IsWhite, true, 6s);
    }
    EXPECT_TRUE(typedShows);

    Resize({1280, 720});
    ASSERT_TRUE(Shows(launch, IsAmber));
    Click(launch);
    ASSERT_TRUE(Shows(collect, IsAmber));
    Window.Do("key Escape");
    EXPECT_TRUE(Shows(collect, IsAmber, false));

    EXPECT_EQ(Window.Close(), 0);
}

} // namespace
} // namespace corvane
