/*
 * Writes Bundles/meta.json, a JSON array with one object for each bundle of the build, holding the
 * bundle's name and IsInternal set to true. A build without bundles still gets the file, with an
 * empty array.
 */
#include "content_compiler/content_build.h"
#include "content_compiler/content_importer.h"

#include <boost/json.hpp>

namespace corvane {
namespace {

// Tells the asset manager which bundles there are.
class BundleListOutput final : public ContentOutput {
public:
    void Produce(ContentBuild& build) const override {
        boost::json::array bundles;
        for (const auto& [name, bytes] : build.Bundles())
            bundles.push_back(boost::json::object{{"Name", name}, {"IsInternal", true}});
        build.AddFile("Bundles/meta.json", ToBytes(boost::json::serialize(bundles)));
    }
};

const RegisteredContentStep<BundleListOutput> registered;

} // namespace
} // namespace corvane
