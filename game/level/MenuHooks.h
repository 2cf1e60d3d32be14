#pragma once
// What level play asks of the menus (wallet, prices, panels). Implemented by
// the menu controller; until one registers, Instance() is nullptr and level
// play carries on without menus.
#include <cstdint>

#include "engine/input/Input.h"
#include "game/level/HookSlot.h"

namespace game {

class MenuHooks {
public:
    static MenuHooks* Instance() { return Slot().Get(); }
    static void Register(engine::Component* owner, MenuHooks* implementation) { Slot().Set(owner, implementation); }
    static void Unregister(const engine::Component* owner) { Slot().Clear(owner); }
    // Picking a unit up is refused while the menus stop dragging (false without menus).
    static bool DraggingStopped() {
        MenuHooks* m = Instance();
        return m && m->StopDragging();
    }
    // Sound effects play unless the menus' switch is off (on without menus).
    static bool SoundsOn() {
        MenuHooks* m = Instance();
        return !m || m->GameSounds();
    }
    // The background music plays unless the menus' switch is off (on without menus).
    static bool MusicOn() {
        MenuHooks* m = Instance();
        return !m || m->GameMusic();
    }
    // The pointer is over an interface element; without menus the engine's own test answers.
    static bool PointerOverUi() {
        MenuHooks* m = Instance();
        return m ? m->IsPointerOverUIObject() : engine::Input::IsPointerOverUi();
    }

    virtual ~MenuHooks() = default;

    // Level start: wallet from the record, prices from the level row, rare buttons.
    virtual void SetUserCoins() = 0;
    virtual void ShowRarePanel() = 0;
    // The level label and the first-level tutorial.
    virtual void OnDataLoaded() = 0;
    virtual void Win() = 0;
    virtual void Failed() = 0;
    virtual void DisableMainMenu() = 0;
    virtual void EnableMainMenu() = 0;

    // The wallet, read when the level is saved.
    virtual std::int64_t UserCoins() const = 0;
    virtual std::int32_t UserDiamonds() const = 0;
    // Coins a hit on an enemy earns: added to the wallet, battle counter refreshed.
    virtual void AddFightingCoins(std::int64_t coins) = 0;
    // The free rare unit of this level was taken.
    virtual bool FreeRareArcherConsumed() const = 0;
    virtual bool FreeRareDragonConsumed() const = 0;

    // The first-level tutorial is running (`tutorial`).
    virtual bool Tutorial() const = 0;
    // The tutorial's merge step is done: its hand hides, the fight button shows.
    virtual void SetFightTutorial() = 0;
    // The new-warrior card of a first-time merge; type 0 dragon, 1 archer;
    // card index = unit level - 2. The panel holds game time until dismissed.
    virtual void NewWarriorUnlocked(std::int32_t type, std::int32_t cardIndex) = 0;
    // The player's haptics setting (`gameHaptics`).
    virtual bool GameHaptics() const = 0;
    // The player's sound-effects setting (`gameSounds`).
    virtual bool GameSounds() const = 0;
    // The player's music setting (`gameMusic`).
    virtual bool GameMusic() const = 0;
    // A card or summon panel is open: board units must not start a drag.
    virtual bool StopDragging() const = 0;
    // The pointer is over an interface element (a press there is not a pick-up).
    virtual bool IsPointerOverUIObject() const = 0;

private:
    static HookSlot<MenuHooks>& Slot() {
        static HookSlot<MenuHooks> slot;
        return slot;
    }
};

}  // namespace game
