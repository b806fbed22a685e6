#pragma once

#include <string>

namespace corvane {

// Logs a fault of a text or a font as a warning, once: a label may be shaped again in every frame.
void ReportTextFault(std::string message);

} // namespace corvane
