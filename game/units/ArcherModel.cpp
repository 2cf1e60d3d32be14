/*
 * Passes the launch event of an archer's attack clip from the animated child up to the unit that
 * owns the model, which then shoots.
 */
#include "game/units/ArcherModel.h"

#include "engine/core/Node.h"
#include "engine/core/OperationTable.h"
#include "game/units/ArcherHandler.h"

namespace game {

namespace {
// Registered by class name so that scripts can be checked before an instance exists.
const engine::OperationTable& ArcherModelOperations() {
    static const engine::OperationTable table =
        engine::OperationTable::For<ArcherModel>().Add("ArrowLaunch", &ArcherModel::ArrowLaunch);
    return table;
}
const engine::OperationTable::Registration kArcherModelOperations("ArcherModel", &ArcherModelOperations);
}  // namespace

const engine::OperationTable* ArcherModel::Operations() const { return &ArcherModelOperations(); }

ArcherHandler* ArcherModel::Unit() const {
    engine::Node* node = &GetNode();
    // Stops early when the tree is too shallow, leaving `node` null; Unit then returns nullptr and
    // ArrowLaunch ignores the event.
    for (int up = 0; up < 3 && node; ++up) node = node->Parent();
    return node ? node->GetComponent<ArcherHandler>() : nullptr;
}

void ArcherModel::ArrowLaunch() {
    if (ArcherHandler* unit = Unit()) unit->ShootArrow();
}

}  // namespace game
