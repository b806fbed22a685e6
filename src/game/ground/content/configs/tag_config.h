#pragma once

#include "game/ground/content/configs/config_base.h"

namespace corvane {

// A record whose id is its whole meaning. Items, rewards, weapons and much else are marked with tags.
class TagConfig : public ConfigBase {
public:
    static void Describe(Fields<TagConfig>& f);
};

// The same for tags that only the client's own screens and battle set-up use.
class ClientTagConfig : public ConfigBase {
public:
    static void Describe(Fields<ClientTagConfig>& f);
};

} // namespace corvane
