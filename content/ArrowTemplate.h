#pragma once
// The pooled arrow:
//   Arrow: ThrowableHandler, kinematic rigid body, trigger sphere just above the ground
//     0 Visuals
//         0 Standard   the plain arrow (levels 1 to 7)
//         1 Upgraded   the heavy arrow (levels 8 and up), hidden
//         2 Effects    one hidden glow per level step; level L shows child
//                      L - 2 (levels 3 and up; the rare level 11 the last)
#include "engine/core/Template.h"

namespace content {

constexpr int kArrowEffectCount = 10;

engine::Template Arrow();

}  // namespace content
