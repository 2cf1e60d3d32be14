#include "content/Board.h"

namespace content {

const BoardLayout& Board() {
    static const BoardLayout board = [] {
        BoardLayout b;
        // Dragon side: rows at z = -2 and z = -3.2, four across.
        for (float z : {-2.0f, -3.2f}) {
            for (float x : {-2.4f, -0.8f, 0.8f, 2.4f}) b.dragonSlots.push_back({x, 0.0f, z});
        }
        // Archer side: one row of seven at z = -4.6.
        for (float x : {-3.6f, -2.4f, -1.2f, 0.0f, 1.2f, 2.4f, 3.6f}) b.archerSlots.push_back({x, 0.0f, -4.6f});
        b.defaultDragonSlot = 1;  // front row, left of centre
        b.defaultArcherSlot = 3;  // centre of the back row
        b.leftDown = {-4.2f, -5.4f};
        b.rightUp = {4.2f, -1.4f};
        return b;
    }();
    return board;
}

}  // namespace content
