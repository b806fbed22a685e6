/*
 * Draws the tester's window and turns its clicks into changes of the runner's script list. Draw
 * lays everything out anew each time from _root, _availableLanguages and that list, so a click
 * need only change this state to be seen. The list lives in the runner, and the window holds
 * pointers to the runner's classes from OnCreate on, so the runner has to be initialised before
 * the window and outlive it. Rows and list entries are matched by simple name.
 */
#include "game/autotest/scenario_tests_window_base.h"

#include "base/error.h"
#include "base/fields/enum_info.h"
#include "base/format.h"
#include "base/log.h"
#include "engine/debug/debug_gui.h"
#include "engine/graphics/screen.h"

#include <pugixml.hpp>

#include <charconv>
#include <limits>

namespace corvane {
namespace {

// The undetermined language is never offered.
constexpr int64_t UnknownLanguage = 42;
constexpr float Transparency = 0.9f;

// "A.B.Open" gives "A.B": the extra 1 takes off the dot. A name without a dot gives an empty view.
std::string_view NamespaceOf(const ScenarioTypes::Type& type) {
    const std::string_view simple = type.SimpleName();
    const std::string_view full = type.FullName;
    return simple.size() < full.size() ? full.substr(0, full.size() - simple.size() - 1) : std::string_view();
}

const Color ListedColor{0.3f, 1, 0.4f, 1};
const Color RowColor{0.1f, 0.35f, 0.6f, Transparency};

} // namespace

void ScenarioTestsWindowBase::OnCreate() {
    // Serves as the row height of the language list: a scale of 2 gives 100.
    _buttonWidth = GetDpiSelectedScale() * 50;
    // Read before the scale is set to 0, or OnDisable would restore 0.
    _originalTimeScale = GetTimeScale();
    SetEnabledUiCanvas(false);
    SetTimeScale(0);
    _root = GetScriptsRootNameSpace();
    // The runner has been initialised: its classes are taken once.
    _scripts = GetScenarioTestsRunner().GetScenarios();
    _availableLanguages.clear();
    // At first the selected language alone is switched on.
    for (const EnumInfo::Entry& entry : EnumInfoOf(DeviceLanguage{}).Entries()) {
        const auto language = static_cast<DeviceLanguage>(entry.Value);
        if (entry.Value != UnknownLanguage && HasLanguage(language))
            _availableLanguages.emplace_back(language, language == GetSelectedLanguage());
    }
}

void ScenarioTestsWindowBase::OnEnable() {
    DebugGui::Get().Building.Add(this, &ScenarioTestsWindowBase::Draw);
}

void ScenarioTestsWindowBase::OnDisable() {
    // Draw is taken off first, as another Draw would switch the interface off again.
    DebugGui::Get().Building.RemoveAll(this);
    SetEnabledUiCanvas(true);
    SetTimeScale(_originalTimeScale);
}

// Drawing.

void ScenarioTestsWindowBase::Draw(DebugGui& gui) {
    SetEnabledUiCanvas(false);
    const Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    gui.Area(Rect(0, 0, screen.x, screen.y), Color(0.05f, 0.07f, 0.12f, Transparency));
    // Twelve rows fill the screen, with 6 added to each. At a height of 1080 a row is 84, and the
    // scroll area below gets 1080 - 4 * 90 = 720, the height of eight rows.
    gui.Style.RowHeight = screen.y / 12 - 6;
    gui.Style.Control = RowColor;
    ButtonGroup(gui, FirstButtonGroup());
    gui.Row(2);
    gui.Label("Minutes");
    _minutes = gui.TextField(_minutes);
    const float contentHeight = screen.y - 4 * (gui.Style.RowHeight + 6);
    gui.Scroll(contentHeight, _scrollPosition, [&] { DrawContent(gui); });
    gui.Style.Control = RowColor;
    ButtonGroup(gui, SecondButtonGroup());
}

// An action runs in the middle of the drawing. It may change the folder or the list, because the
// buttons are values built before this call. A button without an action is drawn but does nothing.
void ScenarioTestsWindowBase::ButtonGroup(DebugGui& gui, const std::vector<Button>& buttons) {
    if (buttons.empty())
        return;
    gui.Row(static_cast<int>(buttons.size()));
    for (const auto& [title, action] : buttons)
        if (gui.Button(title) && action)
            action();
}

std::vector<ScenarioTestsWindowBase::Button> ScenarioTestsWindowBase::FirstButtonGroup() {
    std::vector<Button> buttons{
        {"Save XML", {this, [this] { SaveXml(); }}},
        {"Load from XML", {this, [this] { LoadXml(); }}},
        {"Run", {this, [this] { RunPack(); }}},
        {_languageSelectionOpen ? "Close\nSelection" : "Select\nLanguage",
         {this, [this] { ToggleLanguageSelection(); }}},
    };
    AddCustomFirstButtonGroup(buttons);
    return buttons;
}

std::vector<ScenarioTestsWindowBase::Button> ScenarioTestsWindowBase::SecondButtonGroup() {
    std::vector<Button> buttons;
    // Back ends at ScenarioTypes::Root, not at the folder the window opened with, so a window that
    // starts deeper can go up past its start.
    if (_root != ScenarioTypes::Root)
        buttons.emplace_back("Back", Action(this, [this] { Back(); }));
    buttons.emplace_back(AllInFolderListed() ? "Remove All\nIn Folder" : "Add All\nIn Folder",
                         Action(this, [this] { AddOrRemoveAllInFolder(); }));
    buttons.emplace_back("Close", Action(this, [this] { Close(); }));
    return buttons;
}

// The titles of the very buttons that Draw lays out.
std::vector<std::string> ScenarioTestsWindowBase::SecondButtonTitles() {
    std::vector<std::string> titles;
    for (const Button& button : SecondButtonGroup())
        titles.push_back(button.first);
    return titles;
}

void ScenarioTestsWindowBase::DrawContent(DebugGui& gui) {
    if (_languageSelectionOpen)
        return DrawLanguageSelection(gui);
    // The style belongs to gui and outlasts this call, so the text colour is put back on each way
    // out.
    const Color text = gui.Style.Text;
    for (const ContentRow& row : ContentRows()) {
        gui.Style.Text = row.IsListed ? ListedColor : text;
        if (gui.Button(row.Title)) {
            gui.Style.Text = text;
            // The list changes under the loop: the rest is drawn in the next frame.
            return row.IsFolder ? ClickFolder(row.Name) : ClickScenario(row.Name);
        }
    }
    gui.Style.Text = text;
}

void ScenarioTestsWindowBase::DrawLanguageSelection(DebugGui& gui) {
    const Color text = gui.Style.Text;
    const float rowHeight = gui.Style.RowHeight;
    // Holds for this list and its two buttons and is put back at the end. A click on a language
    // just flips a flag, so the loop can go on.
    gui.Style.RowHeight = _buttonWidth;
    for (size_t i = 0; i < _availableLanguages.size(); ++i) {
        gui.Style.Text = _availableLanguages[i].second ? ListedColor : text;
        if (gui.Button(ToString(_availableLanguages[i].first)))
            ClickLanguage(i);
    }
    gui.Style.Text = text;
    gui.Row(2);
    if (gui.Button("Select All"))
        SelectAllLanguages(true);
    if (gui.Button("Deselect All"))
        SelectAllLanguages(false);
    gui.Style.RowHeight = rowHeight;
}

// The model of the view.

std::vector<const ScenarioTypes::Type*> ScenarioTestsWindowBase::InFolder() const {
    std::vector<const ScenarioTypes::Type*> scenarios;
    // Takes the classes directly in this folder; those of sub-folders have a longer namespace.
    for (const ScenarioTypes::Type* type : _scripts)
        if (NamespaceOf(*type) == _root)
            scenarios.push_back(type);
    return scenarios;
}

// True for a folder without scenarios, which then shows "Remove All" with nothing to remove. The
// const_cast is needed because GetScenarioTestsRunner is not const; the list is just read.
bool ScenarioTestsWindowBase::AllInFolderListed() const {
    const auto& scripts = const_cast<ScenarioTestsWindowBase*>(this)->GetScenarioTestsRunner().Scripts();
    return std::ranges::all_of(InFolder(), [&](const ScenarioTypes::Type* type) {
        return std::ranges::any_of(scripts, [&](const auto& entry) { return entry.Key == type->SimpleName(); });
    });
}

std::vector<ScenarioTestsWindowBase::ContentRow> ScenarioTestsWindowBase::ContentRows() const {
    std::vector<ContentRow> rows;
    // The dot keeps a namespace such as "S.LobbyShop" out of the folder "S.Lobby".
    const std::string prefix = _root + ".";
    std::vector<std::string> folders;
    for (const ScenarioTypes::Type* type : _scripts) {
        const std::string_view space = NamespaceOf(*type);
        if (!space.starts_with(prefix))
            continue;
        // With _root "S", a class in "S.Lobby.Shop" leaves "Lobby.Shop" and so the folder "Lobby".
        // Several classes can lead to one folder, which is shown once, in the place where it first
        // came up.
        const std::string_view rest = space.substr(prefix.size());
        const std::string folder(rest.substr(0, rest.find('.')));
        if (std::ranges::find(folders, folder) == folders.end())
            folders.push_back(folder);
    }
    for (const std::string& folder : folders)
        rows.push_back({.Title = folder + "...", .Name = folder, .IsFolder = true});
    const auto& scripts = const_cast<ScenarioTestsWindowBase*>(this)->GetScenarioTestsRunner().Scripts();
    for (const ScenarioTypes::Type* type : InFolder()) {
        const std::string name(type->SimpleName());
        const auto listed = std::ranges::find_if(scripts, [&](const auto& entry) { return entry.Key == name; });
        if (listed == scripts.end()) {
            rows.push_back({.Title = name, .Name = name});
            continue;
        }
        // Counted from 1, so a first entry of 30 minutes reads "1 OpenQuests 30min". Name stays
        // without these additions, as a click looks the scenario up by it.
        const int64_t position = listed - scripts.begin() + 1;
        rows.push_back(
            {.Title = Args("{0} {1} {2}min", position, name, listed->Value), .Name = name, .IsListed = true});
    }
    return rows;
}

// The actions.

std::optional<int32_t> ScenarioTestsWindowBase::AskMinutes() {
    const std::string& text = _minutes;
    // An empty field gives none without a warning.
    if (text.empty())
        return std::nullopt;
    // Read as 64 bits, so 3000000000 can be parsed and is then turned down by the range check.
    int64_t minutes = 0;
    // from_chars takes a minus but no plus, so a leading plus is stepped over: "+5" gives 5.
    const char* begin = text.data() + (text.front() == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), minutes);
    // The whole text has to be used up: "5x" stops at the x and is refused.
    if (error != std::errc() || end != text.data() + text.size()) {
        ShowWarning("Please enter int number (minutes)");
        LogError("Can't set this value as number:" + Args("'{0}' is no whole number", text));
        return std::nullopt;
    }
    // Zero and negative numbers pass; the runner ends a run with a negative limit at its first
    // check.
    if (minutes < std::numeric_limits<int32_t>::min() || minutes > std::numeric_limits<int32_t>::max()) {
        Log::Error("[ScenarioTests] {0} minutes are out of range", text);
        return std::nullopt;
    }
    return static_cast<int32_t>(minutes);
}

void ScenarioTestsWindowBase::ClickFolder(const std::string& name) {
    _root += "." + name;
    _scrollPosition = 0;
}

// "S.Lobby" becomes "S"; a name without a dot stays as it is.
void ScenarioTestsWindowBase::Back() {
    if (const size_t dot = _root.rfind('.'); dot != std::string::npos)
        _root.erase(dot);
    _scrollPosition = 0;
}

void ScenarioTestsWindowBase::ClickScenario(const std::string& name) {
    ScenarioTestsRunnerBase& runner = GetScenarioTestsRunner();
    // A copy is changed and handed back, as SetScripts clears the runner's list before it reads
    // its argument.
    std::vector<ScenarioTestsRunnerBase::AdditionalData> scripts = runner.Scripts();
    // A listed one goes: its last entry, while its title shows the first.
    for (auto entry = scripts.rbegin(); entry != scripts.rend(); ++entry)
        if (entry->Key == name) {
            // A reverse iterator's base() is one past its element, hence the next: in A, B, A a
            // click on A finds index 2 and erases just that. The loop cannot go on after the
            // erase, which invalidates its iterators.
            scripts.erase(std::next(entry).base());
            runner.SetScripts(scripts);
            return;
        }
    // Minutes matter when adding, so a removal works whatever the field holds.
    const std::optional<int32_t> minutes = AskMinutes();
    if (!minutes)
        return;
    runner.AddScript(name, *minutes, std::nullopt);
    LogInfo("SCRIPT: " + name);
}

void ScenarioTestsWindowBase::AddOrRemoveAllInFolder() {
    ScenarioTestsRunnerBase& runner = GetScenarioTestsRunner();
    const std::vector<const ScenarioTypes::Type*> folder = InFolder();
    if (AllInFolderListed()) {
        std::vector<ScenarioTestsRunnerBase::AdditionalData> scripts = runner.Scripts();
        // One entry for each class goes, its first; a second entry of the same name stays.
        // ClickScenario removes the last one instead.
        for (const ScenarioTypes::Type* type : folder) {
            const auto first =
                std::ranges::find_if(scripts, [&](const auto& entry) { return entry.Key == type->SimpleName(); });
            if (first != scripts.end())
                scripts.erase(first);
        }
        runner.SetScripts(scripts);
        return;
    }
    // Asked once for the whole folder before anything is added, so a refused number leaves the
    // list as it was.
    const std::optional<int32_t> minutes = AskMinutes();
    if (!minutes)
        return;
    for (const ScenarioTypes::Type* type : folder) {
        const std::string name(type->SimpleName());
        // What is listed already keeps its place and its minutes.
        if (std::ranges::none_of(runner.Scripts(), [&](const auto& entry) { return entry.Key == name; }))
            runner.AddScript(name, *minutes, std::nullopt);
    }
}

// Unlike RunPack, this empties the list. PackExecutor reads the list throughout its run, so a pack
// that is under way would end after its current entry.
void ScenarioTestsWindowBase::Close() {
    GetScenarioTestsRunner().ClearScripts();
    Hide();
}

void ScenarioTestsWindowBase::ClickLanguage(size_t index) {
    if (index < _availableLanguages.size())
        _availableLanguages[index].second = !_availableLanguages[index].second;
}

void ScenarioTestsWindowBase::SelectAllLanguages(bool selected) {
    for (auto& language : _availableLanguages)
        language.second = selected;
}

void ScenarioTestsWindowBase::RunPack() {
    std::vector<DeviceLanguage> languages;
    for (const auto& [language, selected] : _availableLanguages)
        if (selected)
            languages.push_back(language);
    // With no language the pack would go through its entries without a single run.
    if (languages.empty())
        languages.push_back(GetSelectedLanguage());
    BeforeTestsRun();
    GetScenarioTestsRunner().Run(std::move(languages));
    Hide();
}

std::string ScenarioTestsWindowBase::XmlPath() {
    return GetPersistentDataPath() + "/" + std::string(ScriptPackFile);
}

// Writes a ScriptPack element with one Script for each entry, holding Name and Minutes. Parameters
// are not written, so entries that are loaded again have none.
void ScenarioTestsWindowBase::SaveXml() {
    Guarded([&] {
        pugi::xml_document document;
        pugi::xml_node pack = document.append_child("ScriptPack");
        for (const ScenarioTestsRunnerBase::AdditionalData& entry : GetScenarioTestsRunner().Scripts()) {
            pugi::xml_node script = pack.append_child("Script");
            script.append_attribute("Name") = entry.Key.c_str();
            script.append_attribute("Minutes") = entry.Value;
        }
        if (!document.save_file(XmlPath().c_str()))
            throw FileError(Args("Cannot write {0}", XmlPath()));
    });
}

void ScenarioTestsWindowBase::LoadXml() {
    Guarded([&] {
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_file(XmlPath().c_str());
        if (!parsed)
            throw FileError(Args("Cannot read {0}: {1}", XmlPath(), parsed.description()));
        // Gathered apart and handed over at the end, so a file that cannot be read leaves the old
        // list in place.
        std::vector<ScenarioTestsRunnerBase::AdditionalData> scripts;
        // pugixml gives empty results here instead of failing: without a ScriptPack element the
        // list ends up empty, a missing Name reads as "" and missing Minutes as 0. Names are not
        // checked against the classes; the runner reports an unknown one when its turn comes.
        for (const pugi::xml_node script : document.child("ScriptPack").children("Script"))
            scripts.emplace_back(script.attribute("Name").as_string(), script.attribute("Minutes").as_int(),
                                 std::nullopt);
        GetScenarioTestsRunner().SetScripts(scripts);
    });
}

} // namespace corvane
