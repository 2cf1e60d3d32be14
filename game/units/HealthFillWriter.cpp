/*
 * Writes the share, then reads the bar back, so the remembered bits are what it holds, not what
 * was requested.
 */
#include "game/units/HealthFillWriter.h"

#include "game/units/UnitTree.h"

namespace game {

void HealthFillWriter::WriteAgain(engine::Image& bar, std::int32_t health, std::int32_t rowHealth) {
    bar.SetFillAmount(HealthFillShare(health, rowHealth));
    barId = bar.InstanceId();
    writtenHealth = health;
    writtenRowHealth = rowHealth;
    written = std::bit_cast<std::uint32_t>(bar.FillAmount());
}

}  // namespace game
