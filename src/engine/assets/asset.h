#pragma once

#include "base/fields/describe.h"
#include "base/located.h"

#include <cstdint>
#include <string>

namespace corvane {

// Content that many objects share: a sprite, a material, a clip, a sound. Fields hold one through a Ptr, which cloning
// copies as it is. A registered subclass is authored and stored through its field list.
class Asset : public Object, public ILocated {
public:
    static constexpr bool IsShared = true;

    // 0 and empty for an asset that was made at run time.
    uint32_t Id() const { return _id; }
    const std::string& Path() const { return _path; }

    // The file name in the path, without its extension.
    std::string Name() const;

    void SetSource(uint32_t id, std::string path) {
        _id = id;
        _path = std::move(path);
    }

    // Runs once the fields have been read from a bundle.
    virtual void OnLoaded() {}
    // Runs in the content compiler once the authored fields have been read, for what it derives from them and stores.
    virtual void OnAuthored() {}

    std::string Location() const override;

private:
    uint32_t _id = 0;
    std::string _path;
};

} // namespace corvane
