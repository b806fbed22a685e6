#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"
#include "content_compiler/game/link_cycles.h"
#include "game/model/economy/offers/offer_store_config.h"

#include <map>

namespace corvane {
namespace {

bool Takes(const ContentSource& source) {
    return source.Class && source.Class->IsA(ClassOf<OfferStoreUIInfoConfig>());
}

// An offer's alternative description is followed as long as its condition holds, so a chain of them that leads back
// to itself would be followed for ever: the compiler refuses it.
class OfferUiInfoChecks final : public ContentOutput {
public:
    void Produce(ContentBuild& build) const override {
        std::vector<const ContentSource*> order;
        SourceLinks links;
        for (const auto& [id, source] : build.Catalogue.All()) {
            if (Takes(*source) && source->Yaml) {
                order.push_back(source);
                Collect(*source->Yaml, build.Catalogue, links[source]);
            }
        }
        ReportLinkCycles(build, order, links, [](const std::string& cycle) {
            return fmt::format("the offer descriptions {} lead back to themselves", cycle);
        });
    }

private:
    // Every AltUiInfo link of the record, however deep its description lies.
    static void Collect(const YamlNode& node, const ContentCatalogue& catalogue,
                        std::vector<const ContentSource*>& into) {
        if (node.IsList()) {
            for (const YamlNode& item : node.AsList())
                Collect(item, catalogue, into);
            return;
        }
        if (!node.IsMap())
            return;
        for (const YamlNode& field : node.AsMap()) {
            if (field.Key != "AltUiInfo" || field.IsMap() || field.IsList() || field.IsNull()) {
                Collect(field, catalogue, into);
                continue;
            }
            // A link that names no description has been reported by the field reader.
            try {
                into.push_back(&catalogue.Find(field, "offer description", Takes));
            } catch (const ContentError&) {
            }
        }
    }
};

const RegisteredContentStep<OfferUiInfoChecks> checks;

} // namespace
} // namespace corvane
