#pragma once

namespace corvane {

// The story point whose mission's stage has the most enemy ships, read from the built content: the sample's busiest
// mission, which the co-op figures fly at Hard.
int BusiestStoryPoint();

} // namespace corvane
