#pragma once
// A marker in a level layout: the enemy unit created here and its level.
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

enum class enemyType { archer = 0, dino = 1 };

class EnemyPoint : public engine::Component {
public:
    EnemyPoint() = default;
    EnemyPoint(enemyType type, std::int32_t level) : type(type), level(level) {}

    enemyType type = enemyType::archer;
    std::int32_t level = 1;

    const char* ClassName() const override { return "EnemyPoint"; }
};

}  // namespace game
