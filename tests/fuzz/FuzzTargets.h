#pragma once
// The fuzz targets: each takes any bytes and must return normally. A fault
// is a crash, an exception that escapes, a sanitizer report, or (for the run)
// an exit status other than 0, 1 and 2 or a dump that is not JSON; the
// targets abort on those so that libFuzzer records the input.
//
// The same functions replay the fixtures in tests/fuzz/fixtures/<target>/ in
// the ordinary test build (FuzzFixturesTest), so every input a campaign
// found stays a regression test. The libFuzzer entry points are in
// tests/fuzz/entry/, built only by the fuzz build (see tests/fuzz/campaign).
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The scenario language: tokenizer and up-front check.
void ScriptParser(const std::uint8_t* data, std::size_t size);
// The saved-progress record: the tolerant reader and the writer.
void SaveReader(const std::uint8_t* data, std::size_t size);
// Snapshot paths and comparisons: "PATH\nOP\nVALUE\nSNAPSHOT-JSON".
void SnapshotQuery(const std::uint8_t* data, std::size_t size);
// A whole run of the game with the bytes as its script, on a fresh data
// folder, the way the binary runs one (scripts that would write files
// elsewhere or run for long are passed over). Lines "#file NAME" end the
// script: what follows each is put in the data folder as NAME first.
void ScriptRun(const std::uint8_t* data, std::size_t size);

// What ScriptRun made of its input: whether the game ran it at all (scripts
// that would write elsewhere or run too long are passed over) and the exit
// status it ended with. The fixture replay holds every fixture to its status.
struct RunOutcome {
    bool ran = false;
    int status = 0;
};
RunOutcome RunScript(const std::uint8_t* data, std::size_t size);

// By folder name under tests/fuzz/fixtures.
using Target = void (*)(const std::uint8_t*, std::size_t);
Target TargetNamed(const std::string& name);

}  // namespace fuzz
