#include "app/ScriptExtensions.h"

#include <map>

#include "app/AdsScript.h"
#include "app/AnalyticsScript.h"
#include "app/FeedbackScript.h"

namespace app {
namespace {
std::map<std::string, ScriptExtension>& Table() {
    static std::map<std::string, ScriptExtension> table;
    return table;
}

// Each subsystem that adds script commands has one registration function;
// list it here (one line each).
void RegisterAll() {
    RegisterAnalyticsScript();
    RegisterAdsScript();
    RegisterFeedbackScript();
}
}  // namespace

void AddScriptExtension(const std::string& name, ScriptExtension command) { Table()[name] = std::move(command); }

const ScriptExtension* FindScriptExtension(const std::string& name) {
    static const bool registered = (RegisterAll(), true);
    (void)registered;
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

}  // namespace app
