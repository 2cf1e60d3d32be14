#pragma once
// Static facade over the running engine's pointer, in the style game code
// expects. Only button 0 (the primary pointer) exists; other buttons read
// as never pressed. Without a running engine every query reads as idle.
#include "engine/core/Vector3.h"

namespace engine {

class Input {
public:
    // Pixels, origin bottom-left; z is 0.
    static Vector3 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // 1 while the primary pointer is held, else 0.
    static int TouchCount();
    static bool IsPointerOverUi();
};

}  // namespace engine
