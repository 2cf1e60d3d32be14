#pragma once
// The rating panel: the player lights one to five stars and submits; more
// than three stars opens the application's store page (through `openURL`,
// which the scene wires to the platform's URL opener). Nothing about the
// rating is stored.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class RateUs : public engine::Component {
public:
    // The lit star pictures, first star first.
    std::vector<engine::Ref<engine::Node>> starsImages;
    engine::Ref<engine::Node> rateUsPanel;
    std::int32_t _ratedStars = 0;
    // The store page of this application ("<host>/store/apps/details?id=<id>").
    std::string storeUrl;
    std::function<void(const std::string&)> openURL;

    // The details page of `applicationId` on the store at `host`.
    static std::string StoreUrl(const std::string& host, const std::string& applicationId);

    void OnClickStars(std::int32_t index);
    void OnClickRateUs();
    void RateUSPanelBackButtonPressed();
    void OpenPanel();

    const char* ClassName() const override { return "RateUs"; }
    const engine::OperationTable* Operations() const override;
    bool Describe(nlohmann::ordered_json& out) const override;
};

}  // namespace game
