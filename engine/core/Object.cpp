/*
 * Gives objects their life token and id, and aborts on empty dereferences.
 */
#include "engine/core/Object.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
std::atomic<std::uint64_t> nextInstanceId{1};
}

Object::Object() : life_(std::make_shared<ObjectLife>()), instanceId_(nextInstanceId++) {}

// Refs share the token and may outlive the object; this empties them even without MarkDead.
Object::~Object() { life_->alive = false; }

void FailEmptyRef(const char* typeName) {
    std::fprintf(stderr, "error: dereferenced an empty or destroyed reference (%s)\n", typeName);
    std::abort();
}

}  // namespace engine
