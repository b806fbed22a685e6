/*
 * Checks a flag that stays set while it has a holder, whether that is named by pointer, reference,
 * interface, text or null. A scene object lets go by being destroyed, while a plain object has to
 * be removed by hand.
 */
#include "game/ground/engine_utils/flag.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct IListener {
    virtual ~IListener() = default;
};
struct Presenter : Object, IListener {};

TEST(Flag, AHolderCountsOnceHoweverItIsNamed) {
    const Ptr<Presenter> presenter = Make<Presenter>();
    Flag flag;
    flag.Add(presenter);
    flag.Toggle(Ref(presenter), true);
    // The interface is the second base and lies at another address than the Object, so both
    // pointers have to be traced to one holder.
    flag.Remove(static_cast<IListener*>(presenter.Get()));
    EXPECT_FALSE(flag.IsSet());

    flag.Add("shop");
    flag.Add(nullptr);
    flag.Remove(std::string("shop"));
    EXPECT_TRUE(flag.IsSet());
    flag.Toggle(nullptr, false);
    EXPECT_FALSE(flag.IsSet());
}

TEST(Flag, OnlyWhatIsInTheSceneLetsGoByDying) {
    World world;
    Flag flag;
    const Ref<SceneObject> object = SceneObject::Create("Window");
    flag.Add(object);
    EXPECT_TRUE(flag.IsSet());
    object->DestroyNow();
    EXPECT_FALSE(flag.IsSet());

    Ptr<Presenter> presenter = Make<Presenter>();
    const Ref<Presenter> gone = presenter;
    flag.Add(presenter);
    presenter = nullptr;
    EXPECT_TRUE(flag.IsSet());
    // The reference still names the holder after the object is gone.
    flag.Remove(gone);
    EXPECT_FALSE(flag.IsSet());
}

} // namespace
} // namespace corvane
