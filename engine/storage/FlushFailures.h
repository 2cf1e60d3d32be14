#pragma once
// What a store says about flushes that fail, shared by the preferences'
// backends: each cause is logged once until a flush succeeds again (a flush
// that keeps failing for the same reason, every few seconds, would fill the
// log), then one line says saving works again. A store that is not open at
// all says so once for the whole run.
#include <set>
#include <string>

namespace engine {

class FlushFailures {
public:
    // Logs `message` as an error the first time `cause` fails since the last success.
    void Report(const std::string& cause, const std::string& message);
    // A flush succeeded: logs `message` when failures were reported, and forgets them.
    void Succeeded(const std::string& message);
    // A fresh file: the causes reported for the old one do not hold for it.
    void Forget() { reported.clear(); }
    // Logs `message` as an error the first time only.
    void NotOpen(const std::string& message);

private:
    std::set<std::string> reported;
    bool saidNotOpen = false;
};

}  // namespace engine
