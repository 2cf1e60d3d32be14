#pragma once
// Skeleton: the UI helper fills this in.
namespace engine {

class UiSystem {
public:
    UiSystem();
    ~UiSystem();
};

}  // namespace engine
