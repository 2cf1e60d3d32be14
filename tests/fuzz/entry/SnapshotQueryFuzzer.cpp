// libFuzzer entry point (the fuzz build only; see tests/fuzz/campaign).
#include "tests/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SnapshotQuery(data, size);
    return 0;
}
