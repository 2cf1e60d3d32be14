#pragma once
// The sandbox User Messaging Platform (consent) SDK beside AdMob.
// ConsentInformation::Update answers after a short latency on AdMob's
// callback thread: with an error when the sandbox's consent outcome is
// Error, otherwise without. The form step then leaves the status Obtained
// (ads may be requested) or Required (the user declined: ads may not).
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::ads::ump {

enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
const char* ConsentStatusName(ConsentStatus status);

struct ConsentDebugSettings {
    ump::DebugGeography debugGeography = ump::DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ump::ConsentDebugSettings consentDebugSettings;
};

struct FormError {
    int ErrorCode = 0;
    std::string Message;
    std::string ToString() const { return "FormError " + std::to_string(ErrorCode) + ": " + Message; }
};

class ConsentInformation {
public:
    static void Update(const ConsentRequestParameters& request,
                       std::function<void(std::optional<FormError>)> onUpdated);
    static ump::ConsentStatus GetConsentStatus();
    static bool CanRequestAds();
    // Sandbox introspection.
    static std::optional<ConsentRequestParameters> LastRequest();
    static void ResetSandbox();
};

class ConsentForm {
public:
    static void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<FormError>)> onDismissed);
};

}  // namespace platform::ads::ump
