/*
 * Turns ads.* script commands into settings on the one SandboxAds instance that all of them share.
 * Each command is registered with a check, which returns an error message or an empty string, and
 * an action, which makes the change. The actions parse the same argument text again and
 * dereference the results without testing them, so they depend on the check having accepted those
 * arguments first. Network and format words, including "all", are expanded to lists, and an action
 * makes one call for each entry or pair.
 */
#include "app/AdsScript.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "app/ScriptExtensions.h"
#include "platform/ads/SandboxAds.h"

namespace app {
namespace {
using platform::ads::SandboxAds;
using platform::ads::SdkFormat;
using platform::ads::SdkNetwork;

// Parses the whole of text as a finite number within low to high, both ends included. Empty text,
// trailing characters as in "5s", and values out of range all give an empty optional, so callers
// need just one test.
std::optional<double> Number(const std::string& text, double low, double high) {
    try {
        std::size_t used = 0;
        const double v = std::stod(text, &used);
        // std::stod stops at the first character it can't use, so "12abc" parses as 12 with used
        // at 2; comparing used with the length rejects it.
        if (used == text.size() && std::isfinite(v) && v >= low && v <= high) return v;
    } catch (const std::exception&) {
    }
    // Reached both when std::stod throws (no number, or one too large for a double) and when the
    // conditions above reject the value.
    return std::nullopt;
}

// Expands a NETWORK word to the networks it covers. An unknown word gives an empty list, which
// makes an action's loop do nothing without an error, so the check has to refuse such words.
std::vector<SdkNetwork> Networks(const std::string& text) {
    if (text == "all") return {SdkNetwork::Admob, SdkNetwork::Max};
    if (auto n = platform::ads::ParseNetwork(text)) return {*n};
    return {};
}

// Expands a FORMAT word in the same way; the empty list for an unknown word is also what
// CheckFormat tests for.
std::vector<SdkFormat> Formats(const std::string& text) {
    if (text == "all") {
        return {SdkFormat::Banner, SdkFormat::Mrec, SdkFormat::Interstitial, SdkFormat::Rewarded, SdkFormat::AppOpen};
    }
    if (auto f = platform::ads::ParseFormat(text)) return {*f};
    return {};
}

// Returns an empty string for an accepted word, otherwise the message. The words are spelled out
// here while Networks uses ParseNetwork, so a new network has to be added in both, and to the
// "all" list. allowAll is false where a command needs a single network.
std::string CheckNetwork(const std::string& text, bool allowAll) {
    if (text == "admob" || text == "max" || (allowAll && text == "all")) return "";
    return std::string("NETWORK must be admob|max") + (allowAll ? "|all" : "") + ", got '" + text + "'";
}

// Asks Formats itself, so a word passes exactly when the action will have at least one format to
// loop over.
std::string CheckFormat(const std::string& text) {
    if (!Formats(text).empty()) return "";
    return "FORMAT must be banner|mrec|interstitial|rewarded|appopen|all, got '" + text + "'";
}
}  // namespace

// Each entry gives the least and greatest argument count, the usage text, the check and the
// action. In a check, later tests run only while why is empty, so the first problem found is the
// one reported.
void RegisterAdsScript() {
    AddScriptExtension("ads.fill", {3, 4, "ads.fill NETWORK FORMAT on|off [COUNT]",
                                    [](const auto& a) {
                                        std::string why = CheckNetwork(a[0].text, true);
                                        if (why.empty()) why = CheckFormat(a[1].text);
                                        if (why.empty() && a[2].text != "on" && a[2].text != "off")
                                            why = "expected on|off, got '" + a[2].text + "'";
                                        if (why.empty() && a.size() == 4 && !Number(a[3].text, 0, 1e6))
                                            why = "COUNT must be a whole number from 0, got '" + a[3].text + "'";
                                        return why;
                                    },
                                    [](engine::Engine&, const auto& a) {
                                        // Without COUNT the value is -1, which a given COUNT can't
                                        // produce because its range starts at 0. The upper bound
                                        // of 1e6 keeps the cast within int. "ads.fill all banner
                                        // on 3" makes two SetFill calls, one per network, each
                                        // with count 3.
                                        const int count = a.size() == 4 ? static_cast<int>(*Number(a[3].text, 0, 1e6)) : -1;
                                        for (SdkNetwork n : Networks(a[0].text))
                                            for (SdkFormat f : Formats(a[1].text))
                                                SandboxAds::Instance().SetFill(n, f, a[2].text == "on", count);
                                    }});
    AddScriptExtension("ads.latency", {3, 3, "ads.latency NETWORK FORMAT|init SECONDS|never",
                                       [](const auto& a) {
                                           std::string why = CheckNetwork(a[0].text, true);
                                           // "init" stands in the FORMAT position but is not a
                                           // format, so it must bypass CheckFormat.
                                           if (why.empty() && a[1].text != "init") why = CheckFormat(a[1].text);
                                           if (why.empty() && a[2].text != "never" && !Number(a[2].text, 0, 1e6))
                                               why = "SECONDS must be a number from 0 or never, got '" + a[2].text + "'";
                                           // "never" was let past the number test above, so it has
                                           // to be refused here for formats: the action
                                           // dereferences Number for them, and "never" would give
                                           // it an empty optional.
                                           if (why.empty() && a[2].text == "never" && a[1].text != "init")
                                               why = "never applies to init only";
                                           return why;
                                       },
                                       [](engine::Engine&, const auto& a) {
                                           for (SdkNetwork n : Networks(a[0].text)) {
                                               if (a[1].text == "init") {
                                                   // An empty optional is how "never" is passed on, so
                                                   // Number's result is handed over without being
                                                   // dereferenced.
                                                   SandboxAds::Instance().SetInitLatency(
                                                       n, a[2].text == "never" ? std::nullopt : Number(a[2].text, 0, 1e6));
                                               } else {
                                                   for (SdkFormat f : Formats(a[1].text))
                                                       SandboxAds::Instance().SetLatency(n, f, *Number(a[2].text, 0, 1e6));
                                               }
                                           }
                                       }});
    AddScriptExtension("ads.viewer", {1, 2, "ads.viewer watch|skip|close-first|twice|stay|present-fail|lost-close [SECONDS]",
                                      [](const auto& a) {
                                          if (!platform::ads::ParseViewerMode(a[0].text))
                                              return "MODE must be watch|skip|close-first|twice|stay|present-fail|lost-close, got '" +
                                                     a[0].text + "'";
                                          if (a.size() == 2 && !Number(a[1].text, 0, 1e6))
                                              return "SECONDS must be a number from 0, got '" + a[1].text + "'";
                                          // An explicit std::string, because all returns of the
                                          // lambda must deduce the same type and a bare "" would
                                          // not.
                                          return std::string();
                                      },
                                      [](engine::Engine&, const auto& a) {
                                          // SECONDS defaults to 5 when left out; an explicit 0 is
                                          // kept as 0.
                                          const double seconds = a.size() == 2 ? *Number(a[1].text, 0, 1e6) : 5.0;
                                          SandboxAds::Instance().SetViewer(*platform::ads::ParseViewerMode(a[0].text), seconds);
                                      }});
    AddScriptExtension("ads.close", {0, 0, "ads.close", [](const auto&) { return std::string(); },
                                     [](engine::Engine&, const auto&) {
                                         // Whether an ad is showing is known only when the command
                                         // runs, so this failure is thrown from the action instead
                                         // of being reported by the check.
                                         if (!SandboxAds::Instance().CloseFullScreen())
                                             throw std::runtime_error("ads.close: no full-screen ad is on screen");
                                     }});
    AddScriptExtension("ads.thread", {2, 2, "ads.thread NETWORK main|worker",
                                      [](const auto& a) {
                                          std::string why = CheckNetwork(a[0].text, true);
                                          if (why.empty() && a[1].text != "main" && a[1].text != "worker")
                                              why = "expected main|worker, got '" + a[1].text + "'";
                                          return why;
                                      },
                                      [](engine::Engine&, const auto& a) {
                                          for (SdkNetwork n : Networks(a[0].text))
                                              SandboxAds::Instance().SetThread(n, a[1].text == "main"
                                                                                      ? platform::ads::DeliveryThread::Main
                                                                                      : platform::ads::DeliveryThread::Worker);
                                      }});
    AddScriptExtension("ads.paid", {2, 2, "ads.paid admob MICROS | ads.paid max DOLLARS",
                                    [](const auto& a) {
                                        // "all" is refused because the unit depends on the
                                        // network: micro-units for admob, dollars for max. The
                                        // action's else branch relies on this to mean max.
                                        std::string why = CheckNetwork(a[0].text, false);
                                        if (why.empty() && !Number(a[1].text, 0, 1e12))
                                            why = "VALUE must be a number from 0, got '" + a[1].text + "'";
                                        // Dereferencing is valid here because why is still empty
                                        // only if the number parsed. For admob 1500000 passes,
                                        // while 0.5 differs from its floor of 0 and is refused.
                                        if (why.empty() && a[0].text == "admob" &&
                                            *Number(a[1].text, 0, 1e12) != std::floor(*Number(a[1].text, 0, 1e12)))
                                            why = "AdMob's VALUE is whole micro-units, got '" + a[1].text + "'";
                                        return why;
                                    },
                                    [](engine::Engine&, const auto& a) {
                                        const double v = *Number(a[1].text, 0, 1e12);
                                        if (a[0].text == "admob") {
                                            // The value is whole and at most 1e12, which a double
                                            // holds exactly and std::int64_t can contain, so the
                                            // cast loses nothing.
                                            SandboxAds::Instance().SetAdmobPaidMicros(static_cast<std::int64_t>(v));
                                        } else {
                                            SandboxAds::Instance().SetMaxPaidDollars(v);
                                        }
                                    }});
    AddScriptExtension("ads.consent", {1, 1, "ads.consent ok|cannot|error",
                                       [](const auto& a) {
                                           if (a[0].text == "ok" || a[0].text == "cannot" || a[0].text == "error")
                                               return std::string();
                                           return "expected ok|cannot|error, got '" + a[0].text + "'";
                                       },
                                       [](engine::Engine&, const auto& a) {
                                           // The check admits just three words, so the last branch
                                           // can only be "error".
                                           SandboxAds::Instance().SetConsent(
                                               a[0].text == "ok"       ? platform::ads::ConsentOutcome::CanRequestAds
                                               : a[0].text == "cannot" ? platform::ads::ConsentOutcome::CannotRequestAds
                                                                       : platform::ads::ConsentOutcome::Error);
                                       }});
}

}  // namespace app
