/*
 * Keeps one plain pointer, null until set, that owns nothing.
 */
#include "platform/AdOverlays.h"

namespace platform {
namespace {
AdOverlaySource* current = nullptr;
}

void SetAdOverlaySource(AdOverlaySource* source) { current = source; }
AdOverlaySource* GetAdOverlaySource() { return current; }

}  // namespace platform
