#pragma once

#include "engine/graphics/texture.h"
#include "game/ground/services/social_network.h"

namespace corvane {

// A post to a social network, as the debug panel makes one.
class ShareData final : public Object {
public:
    SocialNetwork Network = SocialNetwork::Unknown;
    std::string Id;
    std::string Message;
    std::string Name;
    std::string Caption;
    std::string Description;
    std::string Link;
    std::string ImageUrl;
    Ptr<Texture> Image;
};

namespace ShareDataBuilder {

// Its id is the local date and time, and nothing else is set.
Ptr<ShareData> GenerateDebug(SocialNetwork network);

} // namespace ShareDataBuilder

} // namespace corvane
