#pragma once

#include "base/callback.h"
#include "engine/scene/component.h"
#include "game/autotest/scenario_tests_runner_base.h"

#include <string>
#include <utility>
#include <vector>

namespace corvane {

class DebugGui;

// A tester's tool over the game: browse the scenario classes as folders by namespace, give each a time limit, choose
// languages and start the runner. The game's interface is off and game time stands still while it is shown. It draws
// with the debug panels; the minutes of what is added come from its minutes field.
class ScenarioTestsWindowBase : public Component {
public:
    using Button = std::pair<std::string, Action>;

    // One line of the folder view: a sub-folder, or a scenario with its place in the list when it is listed.
    struct ContentRow {
        std::string Title;
        std::string Name;
        bool IsFolder = false;
        bool IsListed = false;
    };

    static constexpr std::string_view ScriptPackFile = "ScriptPack.xml";
    static constexpr std::string_view DefaultMinutes = "30";

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // What the buttons do.
    void SaveXml();
    void LoadXml();
    void RunPack();
    void ToggleLanguageSelection() { _languageSelectionOpen = !_languageSelectionOpen; }
    void Back();
    void AddOrRemoveAllInFolder();
    void Close();
    void ClickFolder(const std::string& name);
    void ClickScenario(const std::string& name);
    void ClickLanguage(size_t index);
    void SelectAllLanguages(bool selected);

    // What is drawn.
    std::vector<ContentRow> ContentRows() const;
    std::vector<std::string> SecondButtonTitles();
    const std::string& Root() const { return _root; }
    std::string& Minutes() { return _minutes; }

protected:
    virtual void LogInfo(const std::string& text) = 0;
    virtual void LogError(const std::string& text) = 0;
    virtual void ShowWarning(const std::string& text) = 0;
    virtual void SetTimeScale(float value) = 0;
    virtual float GetTimeScale() = 0;
    virtual void SetEnabledUiCanvas(bool value) = 0;
    virtual DeviceLanguage GetSelectedLanguage() = 0;
    virtual bool HasLanguage(DeviceLanguage language) = 0;
    virtual float GetDpiSelectedScale() = 0;
    virtual ScenarioTestsRunnerBase& GetScenarioTestsRunner() = 0;
    virtual void Hide() = 0;
    virtual std::string GetScriptsRootNameSpace() = 0;
    virtual void BeforeTestsRun() {}
    virtual void AddCustomFirstButtonGroup(std::vector<Button>& buttons) {}
    // The folder for ScriptPack.xml.
    virtual std::string GetPersistentDataPath() = 0;

private:
    void Draw(DebugGui& gui);
    std::vector<Button> FirstButtonGroup();
    std::vector<Button> SecondButtonGroup();
    void DrawContent(DebugGui& gui);
    void DrawLanguageSelection(DebugGui& gui);
    static void ButtonGroup(DebugGui& gui, const std::vector<Button>& buttons);
    std::vector<const ScenarioTypes::Type*> InFolder() const;
    bool AllInFolderListed() const;
    // The minutes field as a whole decimal number; none, with a warning, for anything else.
    std::optional<int32_t> AskMinutes();
    std::string XmlPath();

    float _originalTimeScale = 1;
    std::vector<const ScenarioTypes::Type*> _scripts;
    std::string _root;
    float _scrollPosition = 0;
    float _languages = 0;
    std::vector<std::pair<DeviceLanguage, bool>> _availableLanguages;
    bool _languageSelectionOpen = false;
    float _buttonWidth = 50;
    std::string _minutes{DefaultMinutes};
};

} // namespace corvane
