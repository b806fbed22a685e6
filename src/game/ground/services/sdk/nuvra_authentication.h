/*
 * Defines a small value type that names a sign-in provider by its social id, the delegate told of
 * sign-outs, and the constants for the known providers.
 */
#pragma once

#include "game/ground/services/sdk/nuvra_sdk.h"

namespace corvane {

// Declared early because the delegate below takes the class by value before its definition.
class NuvraAuthentication;

class INuvraAuthenticationDelegate {
public:
    virtual ~INuvraAuthenticationDelegate() = default;
    virtual void OnAuthenticationProviderDidLogoutUser(NuvraAuthentication provider) = 0;
};

// One of the outside accounts with which a player can sign in.
class NuvraAuthentication {
public:
    // Keeps a view without copying, so the text must outlive the object and its copies. The
    // constants below use literals, which last for the whole program.
    constexpr explicit NuvraAuthentication(std::string_view socialId) : _socialId(socialId) {}

    constexpr std::string_view SocialId() const { return _socialId; }
    // Compares the text of the ids, so two objects made separately from "halden" are equal.
    bool operator==(const NuvraAuthentication&) const = default;

    void SetDelegate(INuvraAuthenticationDelegate* delegate) const;
    bool IsFeatureAvailable() const;
    bool IsLoggedIn() const;
    void Login(SdkAnswer<NuvraAuthenticationCredential> completionHandler) const;
    void Logout() const;
    void GetCurrentUser(SdkAnswer<NuvraAuthenticationUser> completionHandler) const;

private:
    std::string_view _socialId;
};

inline constexpr NuvraAuthentication NuvraAuthenticationFacebook("facebook");
inline constexpr NuvraAuthentication NuvraAuthenticationGoogleGames("google_play_games");
inline constexpr NuvraAuthentication NuvraAuthenticationAppleGameCenter("game_center");
inline constexpr NuvraAuthentication NuvraAuthenticationHalden("halden");
inline constexpr NuvraAuthentication NuvraAuthenticationSignInWithApple("sign_in_with_apple");

// A new provider has to be added here too, or loops over this array pass it by.
inline constexpr NuvraAuthentication NuvraAuthenticationProviders[] = {
    NuvraAuthenticationFacebook, NuvraAuthenticationGoogleGames, NuvraAuthenticationAppleGameCenter,
    NuvraAuthenticationHalden, NuvraAuthenticationSignInWithApple};

} // namespace corvane
