#pragma once

#include "base/signal.h"

namespace corvane {

// The text by which this installation signs in. It alone opens the account, so it is never logged.
class IUserIdManager {
public:
    virtual ~IUserIdManager() = default;

    virtual const std::string& Id() const = 0;
    // Whether this start made the id.
    virtual bool IsNewUser() const = 0;
    // An empty one stands for a new one.
    virtual void SetId(std::string id) = 0;
    // From every place where it is stored. The caller restarts the client.
    virtual void DeleteUserId() = 0;
};

// Keeps the id in an enciphered file and in the cloud store, and takes over the file of older versions.
class UserIdManager final : public Object, public IUserIdManager {
public:
    Signal<const std::string&> NewIdEvent;

    // Throws, after telling the player, if the id cannot be stored.
    UserIdManager();

    const std::string& Id() const override { return _id; }
    bool IsNewUser() const override { return _isNewUser; }
    void SetId(std::string id) override;
    void DeleteUserId() override;

private:
    std::string _id;
    bool _isNewUser = false;
};

} // namespace corvane
