#include "game/ground/services/sdk/sdk_records.h"

#include "base/text.h"

#include <boost/json.hpp>

namespace corvane {
namespace {

namespace json = boost::json;

constexpr std::string_view Masked = "***";

std::string Pretty(const json::value& value, const std::string& indent = "") {
    const std::string inner = indent + "  ";
    std::vector<std::string> lines;
    if (const json::object* object = value.if_object()) {
        for (const auto& [key, member] : *object)
            lines.push_back(inner + json::serialize(json::string_view(key)) + ": " + Pretty(member, inner));
    } else if (const json::array* array = value.if_array()) {
        for (const json::value& element : *array)
            lines.push_back(inner + Pretty(element, inner));
    }
    if (lines.empty())
        return json::serialize(value);
    return Args(value.is_object() ? "{{\n{0}\n{1}}}" : "[\n{0}\n{1}]", Text::Join(",\n", lines), indent);
}

std::string Printed(std::string_view className, const json::object& dictionary) {
    return Args("{0}: \n {1}", className, Pretty(dictionary));
}

json::object ToDictionary(const NuvraDidomiIds& ids) {
    return {{"Enabled", json::value_from(ids.Enabled)}, {"Disabled", json::value_from(ids.Disabled)}};
}

json::object ToDictionary(const NuvraDidomiPurposes& purposes) {
    return {{"Consent", ToDictionary(purposes.Consent)},
            {"Global", ToDictionary(purposes.Global)},
            {"LegitimateInterest", ToDictionary(purposes.LegitimateInterest)},
            {"Essential", json::value_from(purposes.Essential)}};
}

json::object ToDictionary(const NuvraDidomiVendors& vendors) {
    return {{"Consent", ToDictionary(vendors.Consent)},
            {"Global", ToDictionary(vendors.Global)},
            {"LegitimateInterest", ToDictionary(vendors.LegitimateInterest)},
            {"GlobalLegitimateInterest", ToDictionary(vendors.GlobalLegitimateInterest)},
            {"GlobalConsent", ToDictionary(vendors.GlobalConsent)}};
}

json::object ToDictionary(const NuvraHaldenSupportCredential& credential) {
    const bool isHalden = credential.Network == NuvraHaldenSupportCredential::SocialNetwork::Halden;
    return {{"network", static_cast<int>(credential.Network)},
            {"networkString", isHalden ? "Halden" : "Facebook"},
            {"token", Masked}};
}

std::string_view NameOf(WidgetTheme theme) {
    switch (theme) {
    case WidgetTheme::Light: return "Light";
    case WidgetTheme::Dark: return "Dark";
    case WidgetTheme::DarkOrange: return "Dark Orange";
    case WidgetTheme::DeviceTheme: return "Device Theme";
    }
    return "Unknown";
}

} // namespace

const WidgetPage WidgetPage::Feedback{"/feedback/"};
const WidgetPage WidgetPage::Home{"/"};
const WidgetPage WidgetPage::TicketsList{"/ticket/list/"};
const WidgetPage WidgetPage::Notifications{"/notifications/"};
const WidgetPage WidgetPage::Search{"/search/"};

std::string NuvraGooglePlayGamesParams::ToString() const {
    return Printed("NuvraGooglePlayGamesParams", {{"clientIdentifier", ClientIdentifier}});
}

std::string NuvraDidomiUserStatus::ToString() const {
    return Printed("NuvraDidomiUserStatus", {{"Purposes", ToDictionary(Purposes)},
                                             {"Vendors", ToDictionary(Vendors)},
                                             {"UserId", UserId},
                                             {"Created", Created},
                                             {"Updated", Updated},
                                             {"ConsentString", ConsentString},
                                             {"AdditionalConsent", AdditionalConsent},
                                             {"Regulation", Regulation},
                                             {"DidomiDcs", DidomiDcs}});
}

std::string NuvraHaldenSupportTicket::ToString() const {
    return Printed("NuvraHaldenSupportTicket", {{"Identifier", Identifier},
                                                {"Mask", Mask},
                                                {"CreatedAt", CreatedAt},
                                                {"CancelUntil", CancelUntil},
                                                {"CancellationPeriod", CancellationPeriod()}});
}

std::string WidgetConfig::ToString() const {
    json::array networks;
    for (const NuvraHaldenSupportCredential& credential : Credentials)
        networks.push_back(ToDictionary(credential));
    return Printed("NuvraHaldenSupportWidgetConfig", {{"Page", Page.Path},
                                                      {"Theme", static_cast<int>(Theme)},
                                                      {"ThemeString", NameOf(Theme)},
                                                      {"Language", Language},
                                                      {"ExtraParameters", ExtraParameters},
                                                      {"AuthCode", AuthCode.empty() ? "" : Masked},
                                                      {"AuthenticatedNetworks", networks}});
}

void NuvraBankProductsRequest::Add(const std::vector<std::string>& productsIdentifiers, NuvraBankProductType type) {
    std::vector<std::string>& list = type == NuvraBankProductType::Consumable      ? RequestedConsumablesIdentifiers
                                     : type == NuvraBankProductType::NonConsumable ? RequestedNonConsumablesIdentifiers
                                                                                   : RequestedSubscriptionsIdentifiers;
    list.insert(list.end(), productsIdentifiers.begin(), productsIdentifiers.end());
}

std::string IronSourceAdInfo::ToJson() const {
    return corvane::ToJson({{"auctionId", AuctionId},
                            {"adUnit", AdUnit},
                            {"country", Country},
                            {"ab", Ab},
                            {"segmentName", SegmentName},
                            {"adNetwork", AdNetwork},
                            {"instanceName", InstanceName},
                            {"instanceId", InstanceId},
                            {"revenue", Revenue.value_or(0)},
                            {"precision", Precision},
                            {"lifetimeRevenue", LifetimeRevenue.value_or(0)},
                            {"encryptedCPM", EncryptedCPM}});
}

std::string ToJson(const SdkDictionary& dictionary) {
    json::object members;
    for (const auto& [key, value] : dictionary)
        members[key] = std::visit([](const auto& held) { return json::value_from(held); }, value);
    return json::serialize(members);
}

} // namespace corvane
