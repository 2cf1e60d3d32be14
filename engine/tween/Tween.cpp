/*
 * Configures and ends one tween by writing straight into the TweenState that the handle's copies
 * and the TweenSystem share. A change therefore shows through every copy and takes effect when the
 * state is next advanced or finished.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (state) state->ease = ease;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // A finished or killed tween never runs a callback, so none is stored.
    if (state && state->alive) state->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (state) state->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (!state) return *this;
    if (state->started) {
        Log::Warning("Tween: SetDelay after the tween started is ignored");
        return *this;
    }
    // Written as a negated comparison so that NaN, which fails every comparison, is caught too.
    if (!(seconds >= 0.0f)) {
        Log::Warning("Tween: negative or invalid delay treated as 0");
        seconds = 0.0f;
    }
    state->delay = seconds;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (!state) return *this;
    if (loops == 0 || loops < -1) {
        Log::Warning("Tween: loop count " + std::to_string(loops) + " treated as 1");
        loops = 1;
    }
    state->loops = loops;
    state->loopType = type;
    return *this;
}

Tween& Tween::SetJump(float power, int numJumps) {
    if (!state) return *this;
    state->jump = true;
    state->jumpPower = power;
    // With 0 jumps ValueAt() would compute a phase of 0 throughout and draw no arc.
    state->numJumps = numJumps < 1 ? 1 : numJumps;
    return *this;
}

void Tween::Kill(bool complete) {
    if (!state || !state->Active()) return;
    if (complete) {
        // A tween killed with completion ends where its last loop would.
        if (state->loops < 0) state->loops = state->completedLoops + 1;
        // Finish() clears `alive` before it runs the callback, so a Kill() from inside that
        // callback returns at the check above.
        state->Finish();
    } else {
        state->alive = false;
        // Handles can keep the state alive for long; dropping the callback releases what it
        // captured.
        state->onComplete = nullptr;
    }
}

bool Tween::IsActive() const { return state && state->Active(); }
bool Tween::IsComplete() const { return state && state->completed; }
float Tween::Duration() const { return state ? state->duration : 0.0f; }
float Tween::Elapsed() const { return state ? state->elapsed : 0.0f; }

}  // namespace engine
