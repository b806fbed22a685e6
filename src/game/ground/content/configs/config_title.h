#pragma once

#include <string>

namespace corvane {

// A config that has a title of its own, as its editors and logs name it.
class IConfigTitle {
public:
    virtual ~IConfigTitle() = default;

    virtual const std::string& ConfigTitle() const = 0;
};

} // namespace corvane
