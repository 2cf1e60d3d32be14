/*
 * Runs a star-rating panel that leads to a store page only for high ratings. OnClickStars records
 * the rating and lights the stars, and OnClickRateUs acts on the recorded value, so a star must be
 * chosen first. The page is opened through the openURL callback, which has to be set from outside.
 */
#include "game/ui/RateUs.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/OperationTable.h"

namespace game {

namespace {
// Only characters of a store identifier (letters, digits, '.', '_') go into
// the query, so the identifier can never change the page that opens.
std::string QueryValue(const std::string& id) {
    std::string out;
    for (char c : id) {
        // Other characters are dropped, not escaped: "a.b&c=1" becomes "a.bc1". The cast is needed
        // because isalnum is undefined for negative char values.
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_') out += c;
    }
    return out;
}
}  // namespace

namespace {
const engine::OperationTable& RateUsOperations() {
    static const engine::OperationTable table = engine::OperationTable::For<RateUs>()
                                                    .Add("OnClickStars", &RateUs::OnClickStars)
                                                    .Add("OnClickRateUs", &RateUs::OnClickRateUs)
                                                    .Add("RateUSPanelBackButtonPressed", &RateUs::RateUSPanelBackButtonPressed)
                                                    .Add("OpenPanel", &RateUs::OpenPanel);
    return table;
}
const engine::OperationTable::Registration kRateUsOperations("RateUs", &RateUsOperations);
}  // namespace

const engine::OperationTable* RateUs::Operations() const { return &RateUsOperations(); }

std::string RateUs::StoreUrl(const std::string& host, const std::string& applicationId) {
    return host + "/store/apps/details?id=" + QueryValue(applicationId);
}

void RateUs::OnClickStars(std::int32_t index) {
    _ratedStars = index;
    for (const auto& star : starsImages) {
        if (star) star->SetActive(false);
    }
    // The clamp keeps the loop inside the list: with five stars, 3 lights the first three and 7
    // lights all five. _ratedStars keeps the unclamped index.
    const std::int32_t lit = std::clamp<std::int32_t>(index, 0, static_cast<std::int32_t>(starsImages.size()));
    for (std::int32_t i = 0; i < lit; ++i) {
        if (starsImages[static_cast<std::size_t>(i)]) starsImages[static_cast<std::size_t>(i)]->SetActive(true);
    }
}

void RateUs::OnClickRateUs() {
    // With no rating yet the panel stays open. Ratings of 1 to 3 just close it, and from 4 upwards
    // the store page opens as well.
    if (_ratedStars == 0) return;
    if (rateUsPanel) rateUsPanel->SetActive(false);
    if (_ratedStars <= 3) return;
    if (!openURL) {
        engine::Log::Warning("RateUs: no way to open the store page " + storeUrl);
        return;
    }
    openURL(storeUrl);
}

void RateUs::RateUSPanelBackButtonPressed() {
    // The recorded rating and the lit stars are left as they are, so they are still there when
    // OpenPanel shows the panel again.
    if (rateUsPanel) rateUsPanel->SetActive(false);
}

void RateUs::OpenPanel() {
    if (rateUsPanel) rateUsPanel->SetActive(true);
}

bool RateUs::Describe(nlohmann::ordered_json& out) const {
    out["_ratedStars"] = _ratedStars;
    out["rateUsPanel"] = rateUsPanel ? nlohmann::ordered_json(rateUsPanel->Name()) : nlohmann::ordered_json(nullptr);
    nlohmann::ordered_json stars = nlohmann::ordered_json::array();
    for (const auto& s : starsImages) stars.push_back(s ? nlohmann::ordered_json(s->Name()) : nlohmann::ordered_json(nullptr));
    out["starsImages"] = stars;
    out["storeUrl"] = storeUrl;
    out["openURL"] = static_cast<bool>(openURL);
    return true;
}

}  // namespace game
