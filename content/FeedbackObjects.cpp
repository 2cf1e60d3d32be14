/*
 * Creates the scene's sound, music and haptics objects and wires them together. Clips come from
 * the shared clip set, and looping sounds get sources on child nodes, which the managers reach
 * through references set here.
 */
#include "content/FeedbackObjects.h"

#include "content/MusicTrack.h"
#include "content/SoundRecipes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/feedback/AudioManager.h"
#include "game/feedback/HapticsManager.h"
#include "game/feedback/MusicPlayer.h"

namespace content {

void BuildFeedbackObjects(engine::Engine& eng) {
    const GameClipSet& set = GameClips();
    engine::Node* node = eng.CreateNode("AudioManager");
    node->AddComponent<engine::AudioSource>();
    engine::Node* tickNode = eng.CreateNode("WheelTick", node);
    auto* tick = tickNode->AddComponent<engine::AudioSource>();
    // The tick has a source of its own, so its clip and loop flag stay apart from those of the
    // manager's source.
    tick->clip = set.wheeltick;
    tick->loop = true;
    auto* sound = node->AddComponent<game::AudioManager>();
    sound->clips = set.clips;
    sound->humanHurt = set.humanHurt;
    sound->humanDie = set.humanDie;
    sound->ArrowRelease = set.arrowRelease;
    sound->ArrowImpact = set.arrowImpact;
    sound->dinoDie = set.dinoDie;
    sound->dinoAttack = set.dinoAttack;
    sound->wheeltick = engine::Ref<engine::AudioSource>(tick);

    engine::Node* musicNode = eng.CreateNode("Music", node);
    auto* musicSource = musicNode->AddComponent<engine::AudioSource>();
    musicSource->clip = MusicTrack();
    musicSource->loop = true;
    musicSource->volume = 0.6f;
    // The player sits on the AudioManager node while its source is on the Music child, hence the
    // explicit reference.
    node->AddComponent<game::MusicPlayer>()->music = engine::Ref<engine::AudioSource>(musicSource);

    eng.CreateNode("HapticsManager")->AddComponent<game::HapticsManager>();
}

}  // namespace content
