/*
 * Checks when a popup container shows the marks that hint at further pages. The fixture creates
 * two marks and hands them to the view through its field table, then the test feeds it page lists
 * of different lengths.
 */
#include "game/presentation/kit/widgets/scroll/common_popup_container_view.h"

#include "base/fields/fields.h"
#include "engine/canvas/canvas_fixture.h"
#include "engine/scene/scene_object.h"

namespace corvane {
namespace {

class CommonPopupContainer : public CanvasFixture {
protected:
    CommonPopupContainer() {
        _marks = {SceneObject::Create("Arrows", &_view->Node()), SceneObject::Create("Dots", &_view->Node())};
        // The field is found by its name and written in place, which needs the cast to match its
        // exact type.
        const ClassInfo& info = ClassOf<CommonPopupContainerView>();
        for (const FieldInfo& field : info.Fields)
            if (field.Name == "ScrollAvailableItems")
                *static_cast<std::vector<Ref<SceneObject>>*>(field.In(info.AddressOf(*_view))) = _marks;
    }

    static std::vector<Ptr<Object>> Pages(int count) {
        std::vector<Ptr<Object>> pages;
        for (int i = 0; i < count; ++i)
            pages.push_back(Make<Object>());
        return pages;
    }

    Ref<CommonPopupContainerView> _view = Add<CommonPopupContainerView>("Popup");
    std::vector<Ref<SceneObject>> _marks;
};

// The marks that lead to more pages show only when there is more than one; without a scroller nothing else happens.
TEST_F(CommonPopupContainer, TheMarksOfMorePagesShowFromTwoPagesOn) {
    _view->SetItemPrefab(PrefabId::Invalid);
    // The counts alternate between shown and hidden, so each call has to switch the marks and
    // cannot pass on a state left from before.
    for (const auto [count, shown] : {std::pair{2, true}, {1, false}, {3, true}, {0, false}}) {
        SCOPED_TRACE(count);
        _view->SetData(Pages(count));
        for (const Ref<SceneObject>& mark : _marks)
            EXPECT_EQ(mark->IsActive(), shown);
    }
}

} // namespace
} // namespace corvane
