#pragma once
// Device facts that game and library code read. Headless runs and tests set
// them; a window run fills them from the machine at start-up.
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class RuntimePlatform { Android, IPhonePlayer, Editor, Desktop };

// Screen sleep setting: a number of seconds, or one of these.
constexpr int kSleepNeverSleep = -1;
constexpr int kSleepSystemSetting = -2;

struct DeviceInfo {
    int systemMemorySize = 4096;  // MB
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    RuntimePlatform platform = RuntimePlatform::Android;
    std::string applicationIdentifier = "com.kqstudio.dragonbow";
    std::string applicationVersion = "1.0";
    int sleepTimeout = kSleepSystemSetting;
    int screenWidth = 1080;
    int screenHeight = 1920;

    bool IsEditor() const { return platform == RuntimePlatform::Editor; }
    bool IsAndroid() const { return platform == RuntimePlatform::Android; }
    bool IsIOS() const { return platform == RuntimePlatform::IPhonePlayer; }
};

}  // namespace engine
