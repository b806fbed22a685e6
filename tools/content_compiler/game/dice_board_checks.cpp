/*
 * Walks the object tree of every scene draft in search of board components, and checks that the
 * cells each one lists have strictly rising numbers. Each entry of a board's _nodes is a path,
 * which Find resolves to an object and NumberOf turns into a number. The first cell out of order
 * throws, which ends the check of that scene.
 */
#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "content_compiler/fields/field_reader.h"
#include "game/presentation/screens/dice_board/game_board_node.h"
#include "game/presentation/screens/dice_board/game_board_sub_scene.h"

#include <optional>

namespace corvane {
namespace {

// The cells of a dice board must be listed in ascending order of their numbers: the pawn's walk takes the first cell
// of the list past the one that it stands on, and would skip cells or go back otherwise.
class DiceBoardChecks final : public ContentOutput {
public:
    void Produce(ContentBuild& build) const override {
        for (const auto& [id, source] : build.Catalogue.All())
            if (source->Kind == LinkKind::Scene && source->Draft)
                build.Errors.Try(source->Start(), [&] {
                    for (const ObjectDraft& root : source->Draft->Children)
                        Walk(root);
                });
    }

private:
    // Follows a path such as "Cells/Cell4" down from the object.
    static const ObjectDraft* Find(const ObjectDraft& object, std::string_view path) {
        const ObjectDraft* at = &object;
        // For "Cells/Cell4" the first pass steps to the child "Cells" and leaves "Cell4"; the
        // second finds no slash, takes the rest as the key and empties the path, which ends the
        // loop. A missing child makes the result null, and an empty path gives the object itself.
        while (at && !path.empty()) {
            const size_t slash = path.find('/');
            const std::string_view key = path.substr(0, slash);
            const ObjectDraft* next = nullptr;
            for (const ObjectDraft& child : at->Children)
                if (child.Key == key)
                    next = &child;
            at = next;
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        return at;
    }

    // No value means that the object has no cell component, which differs from a cell that leaves
    // out _number: that one counts as 0.
    static std::optional<int> NumberOf(const ObjectDraft& cell) {
        for (const YamlNode& component : cell.Components.Items) {
            const ClassInfo& type =
                FieldReader::FindClass(ObjectDraft::ClassNameOf(component), component.KeyWhere, "Component");
            if (!type.IsA(ClassOf<DedurazudGameBoardNode>()))
                continue;
            const YamlNode* number = component.Find("_number");
            return number ? std::stoi(number->AsText()) : 0;
        }
        return std::nullopt;
    }

    static void Walk(const ObjectDraft& object) {
        for (const YamlNode& component : object.Components.Items) {
            const ClassInfo& type =
                FieldReader::FindClass(ObjectDraft::ClassNameOf(component), component.KeyWhere, "Component");
            if (!type.IsA(ClassOf<DedurazudGameBoardSubScene>()))
                continue;
            const YamlNode* nodes = component.Find("_nodes");
            if (!nodes)
                continue;
            // Starts afresh for each board component, so the cells of two boards are never
            // compared.
            std::optional<int> last;
            for (const YamlNode& path : nodes->AsList()) {
                // Paths start from the object that carries the board component, not from the
                // scene's root.
                const ObjectDraft* cell = Find(object, path.AsText());
                const std::optional<int> number = cell ? NumberOf(*cell) : std::nullopt;
                if (!number)
                    continue;
                // Equal numbers are refused too, while gaps are allowed: 1, 3, 7 passes, and 1, 2,
                // 2 fails at the third entry.
                if (last && *number <= *last)
                    throw ContentError(path.Where, "the board's cell {} comes after cell {}: list them in order",
                                       *number, *last);
                last = number;
            }
        }
        for (const ObjectDraft& child : object.Children)
            Walk(child);
    }
};

const RegisteredContentStep<DiceBoardChecks> diceBoardChecks;

} // namespace
} // namespace corvane
