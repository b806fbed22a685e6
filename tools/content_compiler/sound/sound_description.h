#pragma once

#include "content_compiler/sound/synthesiser.h"
#include "content_compiler/yaml/yaml_node.h"

namespace corvane {

// Reads a *.sound.yaml file, as docs/content.md describes it.
SynthSound ReadSoundDescription(const YamlNode& root, ContentErrors& errors);

} // namespace corvane
