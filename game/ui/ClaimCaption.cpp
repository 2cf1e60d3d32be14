/*
 * Polls the dial on each Update, so the text follows it without any change notice; without a
 * caption nothing is written.
 */
#include "game/ui/ClaimCaption.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/ui/ArrowMultiplier.h"

namespace game {

std::string ClaimCaption::TextFor(const ArrowMultiplier* dial) {
    return dial ? "CLAIM x" + std::to_string(dial->Multiplier()) : "CLAIM";
}

void ClaimCaption::Refresh() {
    if (caption) caption->text = TextFor(dial.Get());
}

}  // namespace game
