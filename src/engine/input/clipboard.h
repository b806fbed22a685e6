#pragma once

#include <string>

namespace corvane {

// The system's clipboard, in UTF-8.
class IClipboard {
public:
    virtual ~IClipboard() = default;

    virtual std::string GetText() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

} // namespace corvane
