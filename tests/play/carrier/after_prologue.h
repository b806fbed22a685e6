#pragma once

#include "play/content/sample_variant.h"

namespace corvane {

// The sample game with the story's first points counted as done, so that the lobby's windows open by themselves.
inline SampleVariant AfterPrologue() {
    return SampleVariant({{"configs/story_window_rules.yaml", R"(
type: CheckConfig
records:
  AfterPrologue: {RuleData: {Rules: [{ForceResult: true, ForceResultValue: true}]}}
)"}});
}

} // namespace corvane
