#pragma once
// A unit's health bar in battle, asked for every frame: the share is written
// again only when one of its inputs changed (another bar, the unit's health,
// the row's health) or when the bar no longer shows what was last written
// here (someone else set it). Writing a share the bar already shows changes
// nothing, so the bar reads exactly as if it were written every frame.
#include <bit>
#include <cstdint>

#include "engine/ui/Image.h"

namespace game {

class HealthFillWriter {
public:
    void Write(engine::Image& bar, std::int32_t health, std::int32_t rowHealth) {
        if (bar.InstanceId() == barId && health == writtenHealth && rowHealth == writtenRowHealth &&
            std::bit_cast<std::uint32_t>(bar.FillAmount()) == written)
            return;
        WriteAgain(bar, health, rowHealth);
    }

private:
    void WriteAgain(engine::Image& bar, std::int32_t health, std::int32_t rowHealth);

    std::uint64_t barId = 0;  // InstanceId of the bar last written; ids start at 1
    std::int32_t writtenHealth = 0;
    std::int32_t writtenRowHealth = 0;
    std::uint32_t written = 0;  // the bits the bar showed right after the write
};

}  // namespace game
