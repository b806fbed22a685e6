#pragma once

#include "game/ground/windows/open_rule_data.h"
#include "game/ground/windows/window_data.h"

namespace corvane {

// A rule that a manager registers at run time for a screen: it opens the window with the rule's data.
class OpenRuleDynamicWindow final : public Object {
public:
    OpenRuleDynamicWindow(AssetId<SceneObject> checkedWindow, Ptr<WindowData> data, OpenRuleData openRule)
        : _checkedWindow(checkedWindow), _data(std::move(data)), _openRule(std::move(openRule)) {}

    AssetId<SceneObject> CheckedWindow() const { return _checkedWindow; }
    const Ptr<WindowData>& Data() const { return _data; }
    const OpenRuleData& OpenRule() const { return _openRule; }

private:
    AssetId<SceneObject> _checkedWindow;
    Ptr<WindowData> _data;
    OpenRuleData _openRule;
};

} // namespace corvane
