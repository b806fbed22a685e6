#pragma once

#include "game/model/modes/i_mode_manager.h"

namespace corvane {

// Makes the data of a mode whose data needs managers; the config asks the container for its factory.
template <class TConfig>
class IModeFactory {
public:
    virtual ~IModeFactory() = default;

    virtual Ptr<IModeData> Create(Ptr<TConfig> mode) const = 0;
};

} // namespace corvane
