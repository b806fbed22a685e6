/*
 * Keeps both lists as function-local statics, built on first call, so that constants registering
 * before main find them ready.
 */
#include "content_compiler/content_importer.h"

namespace corvane {

std::vector<std::unique_ptr<ContentImporter>>& ContentImporters() {
    static std::vector<std::unique_ptr<ContentImporter>> importers;
    return importers;
}

std::vector<std::unique_ptr<ContentOutput>>& ContentOutputs() {
    static std::vector<std::unique_ptr<ContentOutput>> outputs;
    return outputs;
}

} // namespace corvane
