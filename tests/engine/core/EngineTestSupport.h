/*
 * Lets a test check the order of engine hooks by comparing one list of strings. Each recorder hook
 * goes through Note, which appends to a journal that several recorders can share, so their entries
 * interleave in call order. MemoryOnly supplies the options for the engines these tests create.
 */
#pragma once
// Small fixtures shared by the engine tests: a component that records every
// hook it receives into a shared journal.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OperationTable.h"

namespace enginetest {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
public:
    Recorder(std::shared_ptr<Journal> journal, std::string label) : journal(std::move(journal)), label(std::move(label)) {}
    // A subclass that keeps this name is logged under it too, as in "Recorder.Update failed:
    // boom".
    const char* ClassName() const override { return "Recorder"; }
    const engine::OperationTable* Operations() const override {
        // Built on the first call; static storage keeps the returned pointer valid afterwards.
        static const engine::OperationTable table = engine::OperationTable::For<Recorder>()
                                                        .Add("Ping", &Recorder::Ping)
                                                        .Add("Pong", &Recorder::Pong)
                                                        .Add("Add", &Recorder::Add)
                                                        .Add("Greet", &Recorder::Greet);
        return &table;
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        // The hook runs either way; the flag only decides whether frames fill the journal.
        if (recordUpdates) Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

    void Ping() { Note("Ping"); }
    void Pong() { Note("Pong"); }
    int Add(int a, int b) { return a + b; }
    std::string Greet(std::string who) { return "hello " + who; }

    // Label "r" and "Awake" give "r.Awake"; the journal must not be null.
    void Note(const std::string& what) { journal->push_back(label + "." + what); }

    std::shared_ptr<Journal> journal;
    std::string label;
    bool recordUpdates = false;
};

inline engine::EngineOptions MemoryOnly() {
    engine::EngineOptions o;
    o.persistentPreferences = false;
    // The update-sum test counts on this rate, adding 1/60 s per step itself.
    o.fps = 60;
    return o;
}

}  // namespace enginetest
