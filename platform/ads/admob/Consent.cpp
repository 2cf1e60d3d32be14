/*
 * Runs the consent flow on file-level state guarded by one mutex. Update stores the request at
 * once and schedules an answer that sets the status; the form step, scheduled the same way, can
 * then move Required to Obtained. Both read the sandbox's outcome when they are called, not when
 * the answer is delivered. The form step needs a successful update to have been delivered first.
 */
#include "platform/ads/admob/Consent.h"

#include <mutex>

#include "platform/ads/SandboxAds.h"

namespace platform::ads::ump {

namespace {
constexpr double kLatency = 0.2;
std::mutex mutex;
ConsentStatus status = ConsentStatus::Unknown;
// Set by a successful update. A later update that fails leaves this flag and the status as they
// were.
bool updated = false;
std::optional<ConsentRequestParameters> lastRequest;
}  // namespace

const char* ConsentStatusName(ConsentStatus s) {
    switch (s) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

void ConsentInformation::Update(const ConsentRequestParameters& request,
                                std::function<void(std::optional<FormError>)> onUpdated) {
    {
        std::lock_guard lock(mutex);
        lastRequest = request;
    }
    auto& sandbox = SandboxAds::Instance();
    const ConsentOutcome outcome = sandbox.Consent();
    // Disabled, the default, counts as inside the EEA here; only an explicit NotEEA gives false.
    const bool eea = request.consentDebugSettings.debugGeography != DebugGeography::NotEEA;
    sandbox.Schedule(SdkNetwork::Admob, kLatency, [outcome, eea, onUpdated] {
        std::optional<FormError> error;
        {
            std::lock_guard lock(mutex);
            if (outcome == ConsentOutcome::Error) {
                error = FormError{1, "Consent information update failed: the consent server did not answer"};
            } else {
                updated = true;
                // NotEEA still gives Required when the outcome is CannotRequestAds, and otherwise
                // NotRequired. The status is overwritten each time, so a repeat update inside the
                // EEA turns Obtained back into Required.
                status = eea || outcome == ConsentOutcome::CannotRequestAds ? ConsentStatus::Required : ConsentStatus::NotRequired;
            }
        }
        // Runs after the lock is released, because the callback may call GetConsentStatus or
        // CanRequestAds, which take the same non-recursive mutex.
        if (onUpdated) onUpdated(error);
    });
}

ConsentStatus ConsentInformation::GetConsentStatus() {
    std::lock_guard lock(mutex);
    return status;
}

bool ConsentInformation::CanRequestAds() {
    std::lock_guard lock(mutex);
    return updated && (status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired);
}

std::optional<ConsentRequestParameters> ConsentInformation::LastRequest() {
    std::lock_guard lock(mutex);
    return lastRequest;
}

void ConsentInformation::ResetSandbox() {
    std::lock_guard lock(mutex);
    status = ConsentStatus::Unknown;
    updated = false;
    lastRequest.reset();
}

void ConsentForm::LoadAndShowConsentFormIfRequired(std::function<void(std::optional<FormError>)> onDismissed) {
    auto& sandbox = SandboxAds::Instance();
    const ConsentOutcome outcome = sandbox.Consent();
    sandbox.Schedule(SdkNetwork::Admob, kLatency, [outcome, onDismissed] {
        std::optional<FormError> error;
        {
            std::lock_guard lock(mutex);
            if (!updated) {
                error = FormError{2, "The consent form was requested before the consent information was updated"};
            } else if (status == ConsentStatus::Required) {
                // Reached only from Required; with NotRequired or Obtained the step changes
                // nothing and reports no error.
                status = outcome == ConsentOutcome::CannotRequestAds ? ConsentStatus::Required : ConsentStatus::Obtained;
            }
        }
        if (onDismissed) onDismissed(error);
    });
}

}  // namespace platform::ads::ump
