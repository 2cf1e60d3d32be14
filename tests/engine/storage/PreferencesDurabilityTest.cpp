// Kills a child process that writes the store and checks what the parent
// reopens. The child never returns into the test framework: it reports
// through a pipe and ends by _exit or by the parent's SIGKILL.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/PreferencesStore.h"
#include "tests/engine/storage/StorageTestDir.h"

namespace engine {
namespace {

using storage_test::TempDir;

// A forked child that runs `body(writeFd)`; the parent reads what it reports.
class Child {
public:
    template <class Body>
    explicit Child(Body body) {
        int fds[2];
        if (::pipe(fds) != 0) {
            ADD_FAILURE() << "pipe failed";
            return;
        }
        pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            body(fds[1]);
            ::_exit(0);
        }
        ::close(fds[1]);
        readFd = fds[0];
    }
    ~Child() {
        if (pid > 0) Kill();
        if (readFd >= 0) ::close(readFd);
    }

    // Blocks for the child's next report; false at end of stream.
    bool Read(std::int32_t& value) {
        std::size_t got = 0;
        auto* bytes = reinterpret_cast<char*>(&value);
        while (got < sizeof value) {
            const ssize_t n = ::read(readFd, bytes + got, sizeof value - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            got += static_cast<std::size_t>(n);
        }
        return true;
    }

    // SIGKILLs the child and reaps it; true if the signal is what ended it.
    bool Kill() {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t pid = -1;
    int readFd = -1;
};

void Report(int fd, std::int32_t value) {
    if (::write(fd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) ::_exit(4);
}

class PreferencesDurabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override { Log::SetEcho(true); }

    TempDir dir;
    std::filesystem::path file = dir / "prefs.sqlite";
};

TEST_F(PreferencesDurabilityTest, EverythingFlushedSurvivesSigkillAndNothingElse) {
    {
        PreferencesStore store(file);
        store.SetInt("deleted", 1);
        store.Save();
    }
    Child child([&](int fd) {
        PreferencesStore store(file);
        store.SetInt("int", 42);
        store.SetFloat("float", 0.3f);
        store.SetString("string", "flushed");
        store.DeleteKey("deleted");
        if (!store.Save()) ::_exit(3);
        store.SetInt("int", 43);
        store.SetString("unflushed", "lost with the process");
        Report(fd, 1);
        ::pause();
    });
    std::int32_t ready = 0;
    ASSERT_TRUE(child.Read(ready)) << "the child failed before reporting";
    ASSERT_TRUE(child.Kill());

    PreferencesStore store(file);
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("int"), 42);
    EXPECT_EQ(store.GetFloat("float"), 0.3f);
    EXPECT_EQ(store.GetString("string"), "flushed");
    EXPECT_FALSE(store.HasKey("deleted"));
    EXPECT_FALSE(store.HasKey("unflushed"));
}

// Every flush writes one consistent set: all counters carry the round, a
// long string spans several pages, and "odd" exists only in odd rounds.
constexpr int kCounters = 40;

std::string RoundText(std::int32_t round) {
    return std::string(6000, static_cast<char>('a' + round % 26)) + std::to_string(round);
}

void WriteRoundsForever(const std::filesystem::path& file, int fd) {
    PreferencesStore store(file);
    std::int32_t round = store.GetInt("round", 0);
    for (;;) {
        ++round;
        for (int k = 0; k < kCounters; ++k) store.SetInt("counter" + std::to_string(k), round);
        store.SetFloat("half", static_cast<float>(round) + 0.5f);
        store.SetString("text", RoundText(round));
        if (round % 2 == 1) store.SetInt("odd", round);
        else store.DeleteKey("odd");
        store.SetInt("round", round);
        if (!store.Save()) ::_exit(3);
        Report(fd, round);
    }
}

TEST_F(PreferencesDurabilityTest, SigkillMidFlushLeavesTheLastOrThePreviousSet) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayMicros(0, 30000);

    std::int32_t confirmed = 0;
    for (int attempt = 0; attempt < 8; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        {
            Child child([&](int fd) { WriteRoundsForever(file, fd); });
            std::int32_t round = 0;
            // Wait for one flush, so every attempt gets past opening.
            ASSERT_TRUE(child.Read(round)) << "the child failed before its first flush";
            confirmed = round;
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
            ASSERT_TRUE(child.Kill());
            while (child.Read(round)) confirmed = round;
        }

        Log::Clear();
        PreferencesStore store(file);
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front().Formatted();
        const std::int32_t round = store.GetInt("round", -1);
        // The child may have committed one round it could not report.
        ASSERT_TRUE(round == confirmed || round == confirmed + 1)
            << "stored round " << round << ", last confirmed " << confirmed;
        for (int k = 0; k < kCounters; ++k) {
            ASSERT_EQ(store.GetInt("counter" + std::to_string(k), -1), round) << "counter " << k;
        }
        EXPECT_EQ(store.GetFloat("half"), static_cast<float>(round) + 0.5f);
        EXPECT_EQ(store.GetString("text"), RoundText(round));
        EXPECT_EQ(store.HasKey("odd"), round % 2 == 1);
        EXPECT_EQ(store.Entries().size(), static_cast<std::size_t>(kCounters + 3 + round % 2));
    }
}

}  // namespace
}  // namespace engine
