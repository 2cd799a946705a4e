/*
 * Keeps a level's running state (cash, lock picks, kill counts) and turns it into HUD text and a
 * level outcome. Cash pickups and kills end in an objectives check, which starts the completion
 * routine when a count matches its target; the outcome routines wait, stop game time and then open
 * the HUD's panel. Player controls are thin relays that look the player's component up anew on
 * each call. A HUD, player or item that is absent makes the step that needs it do nothing.
 */
#include "game/core/GameManager.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "game/core/PlayerView.h"
#include "game/core/SavedKeys.h"
#include "game/core/StoredSettings.h"
#include "game/core/UIController.h"
#include "game/core/vHealthItem.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/input/VirtualAxisButton.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Light.h"
#include "platform/render/SceneLook.h"
#include "platform/runtime/Wait.h"
#include "platform/scene/ComponentProbe.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bc {

// Operations are looked up by these strings, as this class itself does for the break zone and the
// cutscene sequencer, so renaming one breaks whoever asks for the old name.
void GameManager::reflect(TypeRegistry& r) {
    r.add<GameManager>()
        .field<&GameManager::player>("player")
        .field<&GameManager::player_Cam>("player_Cam")
        .field<&GameManager::car_Cam>("car_Cam")
        .field<&GameManager::minimapCam>("minimapCam")
        .field<&GameManager::uicontroller>("uicontroller")
        .field<&GameManager::audioManager>("audioManager")
        .field<&GameManager::Accel>("Accel")
        .field<&GameManager::brake>("brake")
        .field<&GameManager::left>("left")
        .field<&GameManager::right>("right")
        .field<&GameManager::MainDirectionalLight>("MainDirectionalLight")
        .field<&GameManager::currentItem>("currentItem")
        .field<&GameManager::currentAreaOfBreak>("currentAreaOfBreak")
        .field<&GameManager::currentCar>("currentCar")
        .field<&GameManager::enemiesDefeated>("enemiesDefeated")
        .field<&GameManager::levelEnemies>("levelEnemies")
        .field<&GameManager::pedestrianDefeated>("pedestrianDefeated")
        .field<&GameManager::Levelpedestrian>("Levelpedestrian")
        .field<&GameManager::cashEarned>("cashEarned")
        .field<&GameManager::HealthConsumed>("HealthConsumed")
        .field<&GameManager::lockpickCount>("lockpickCount")
        .field<&GameManager::allKilledComplete>("allKilledComplete")
        .field<&GameManager::allKilledPedComplete>("allKilledPedComplete")
        .field<&GameManager::LevelCompleteIfPlayerKilled>("LevelCompleteIfPlayerKilled")
        .field<&GameManager::GameVideoMode>("GameVideoMode")
        .field<&GameManager::shadow>("shadow")
        .field<&GameManager::thunder>("thunder")
        .op<&GameManager::AddCash>("AddCash")
        .op<&GameManager::RemoveCash>("RemoveCash")
        .op<&GameManager::AddLockPick>("AddLockPick")
        .op<&GameManager::RemoveLockPick>("RemoveLockPick")
        .op<&GameManager::EnemyKilled>("EnemyKilled")
        .op<&GameManager::PedestrianKilled>("PedestrianKilled")
        .op<&GameManager::CheckObjectives>("CheckObjectives")
        .op<&GameManager::UseItem>("UseItem")
        .op<&GameManager::LevelComplete>("LevelComplete")
        .op<&GameManager::LevelFailed>("LevelFailed")
        .op<&GameManager::LevelComplete_Direct>("LevelComplete_Direct")
        .op<&GameManager::LevelFailed_Direct>("LevelFailed_Direct")
        .op<&GameManager::PauseGame>("PauseGame")
        .op<&GameManager::SummaryPointUpdate>("SummaryPointUpdate")
        .op<&GameManager::ConversationComplete>("ConversationComplete")
        .op<&GameManager::ConversationUpdate>("ConversationUpdate")
        .op<&GameManager::SkipCutScene>("SkipCutScene")
        .op<&GameManager::LockUnlockPlayerMovement>("LockUnlockPlayerMovement")
        .op<&GameManager::DimDirectionalLight>("DimDirectionalLight")
        .op<&GameManager::Player_SwitchMeleeWeapon>("Player_SwitchMeleeWeapon")
        .op<&GameManager::Player_SwitchRangedWeapon>("Player_SwitchRangedWeapon")
        .op<&GameManager::Player_SwitchThrowableWeapon>("Player_SwitchThrowableWeapon")
        .op<&GameManager::Player_SpecialAttack>("Player_SpecialAttack")
        .op<&GameManager::Player_MeleeAttackStart>("Player_MeleeAttackStart")
        .op<&GameManager::Player_ThrowWeaponAttackStart>("Player_ThrowWeaponAttackStart")
        .op<&GameManager::Player_Firing>("Player_Firing")
        .op<&GameManager::W_UseRangedWeapon>("W_UseRangedWeapon")
        .op<&GameManager::W_ReloadWeapon>("W_ReloadWeapon")
        .op<&GameManager::WS_TEMPSWITCH>("WS_TEMPSWITCH")
        .op<&GameManager::W_SwitchWeapon>("W_SwitchWeapon")
        .op<&GameManager::Player_WalkRun>("Player_WalkRun")
        .op<&GameManager::Player_PauseCharacterController>("Player_PauseCharacterController")
        .op<&GameManager::Thunder>("Thunder");
}

void GameManager::onStart() {
    // A level file may leave the HUD to be found by its object's name, as every other component does.
    if (!uicontroller)
        if (GameObject* o = world().find("UIController"))
            uicontroller = Handle<UIController>(o->getComponent<UIController>());
    if (auto* device = world().service<Device>()) device->setResolution(1024, 576, true);
    // A game started straight into a level gets the graphics and sound the player chose in the menu.
    StoredSettings::applyStored(world());
    neutralCarButtons();
    // Every level starts with the same purse, whatever the last one left in the store.
    cashEarned = kStartCash;
    // Only the label is written here; the store keeps its old value until the first accepted
    // AddCash or RemoveCash.
    showCash();
    // A true `shadow` turns the light's shadows off; false gives soft ones.
    if (Light* sun = MainDirectionalLight.get())
        sun->shadows = shadow ? LightShadows::None : LightShadows::Soft;
    // Started once here; the routine then keeps itself going by starting its successor.
    if (thunder) startRoutine("Thunder", Thunder());
}

// --- counters and cash ---

void GameManager::AddCash(float amount) {
    // Above the limit the whole call is dropped: no sound, no store write and no objectives check.
    if (cashEarned > 999.f) return;  // tested before adding, so 999 + 50 still lands at 1049
    // The first entry of the list serves as the cash sound; an empty list or an empty handle just
    // means silence.
    if (!audioManager.empty())
        if (AudioSource* cashSound = audioManager.front().get()) cashSound->play();
    cashEarned += amount;
    showCash();
    storeCash();
    // Comes last, so the purse is already shown and stored when a completion is started from here.
    CheckObjectives();
}

void GameManager::RemoveCash(float amount) {
    // Tests the balance, not the amount: 10 - 25 leaves -15, and further removals are then ignored
    // until the cash is above zero again.
    if (cashEarned <= 0.f) return;
    cashEarned -= amount;  // may go below zero; shown and stored as it is
    showCash();
    storeCash();
}

void GameManager::AddLockPick(int amount) {
    // Tested before adding, like the cash: 99 + 5 lands at 104, and only the next call is refused.
    // Lock picks are shown but not put in the store.
    if (lockpickCount >= 100) return;
    lockpickCount += amount;
    showLockPicks();
}

void GameManager::RemoveLockPick(int amount) {
    // Any positive count lets the removal through, so 1 - 3 leaves -2.
    if (lockpickCount <= 0) return;
    lockpickCount -= amount;
    showLockPicks();
}

void GameManager::EnemyKilled() {
    ++enemiesDefeated;
    // Enemies and pedestrians share one HUD label, so it shows whichever kind was killed last.
    setPeopleText(fmt::format("{} / {}", enemiesDefeated, levelEnemies));
    CheckObjectives();
}

void GameManager::PedestrianKilled() {
    ++pedestrianDefeated;
    setPeopleText(fmt::format("{}/{}", pedestrianDefeated, Levelpedestrian));
    CheckObjectives();
}

void GameManager::CheckObjectives() {
    // Equality, tested afresh on every call: each later cash pickup while the counts match starts one
    // more LevelComplete.
    if (allKilledComplete) {
        // The enemy goal takes precedence: with both flags set the pedestrian count is not looked
        // at. A target of 0 matches from the start, so the first cash pickup already begins the
        // completion.
        if (enemiesDefeated == levelEnemies) startRoutine("LevelComplete", LevelComplete(3));
    } else if (allKilledPedComplete && pedestrianDefeated == Levelpedestrian) {
        startRoutine("LevelComplete", LevelComplete(3));
    }
}

void GameManager::UseItem() {
    // The item on offer is whatever currentItem points at now; an item that has gone ends the call
    // here.
    vHealthItem* item = currentItem.get();
    if (!item) return;
    switch (item->Item_Type) {
        case vHealthItem::ItemType::Drink_Item:
            buyDrink(*item);
            break;
        case vHealthItem::ItemType::LockPick:
            // The cast drops the fraction, so a value of 2.9 adds 2 lock picks.
            AddLockPick(static_cast<int>(item->value));
            RemoveCash(item->item_cost);
            item->itemUsed();
            break;
        case vHealthItem::ItemType::MeleeWeapon:
        case vHealthItem::ItemType::ThrowWeapon:
        case vHealthItem::ItemType::RangedWeapon:
            // For weapons itemUsed runs first, whatever buyWeapon then decides; for a drink it
            // runs only once the drink has been taken.
            item->itemUsed();
            buyWeapon(*item);
            break;
    }
}

void GameManager::buyDrink(vHealthItem& item) {
    ThirdPersonController* controller = playerController();
    // At full health the drink is refused before anything is counted, charged or used.
    if (!controller || controller->currentHealth >= controller->maxHealth) return;
    ++HealthConsumed;
    // Health 90 of 100 with a value of 25 becomes 115, and the next drink is then refused by the
    // test above.
    controller->currentHealth += item.value;  // no upper clamp here
    if (GameObject* display = item.hud.get())
        if (Image* bar = display->getComponent<Image>())
            bar->setFillAmount(controller->currentHealth / 100.f);
    RemoveCash(item.item_cost);
    item.itemUsed();
    // HealthConsumed counts drinks across all items of the level, and the test is for equality, so
    // NoOfBought runs on the drink that reaches the item's number and not on later ones.
    // ThisBought runs on every drink.
    if (HealthConsumed == item.noOfBought) item.NoOfBought.invoke();
    item.ThisBought.invoke();
}

void GameManager::buyWeapon(const vHealthItem& item) {
    // Only an item whose object is named for its kind sells, and only a weapon the player's lists hold.
    const char* fragment = item.nameFragment();
    // The fragment may stand anywhere in the object's name, but the match is case-sensitive.
    if (!fragment || item.gameObject().name().find(fragment) == std::string::npos) return;
    PlayerView* player = playerComponent<PlayerView>();
    if (!player || !item.sellsFrom(*player)) return;
    // Relies on the checks above: an item that sellsFrom accepts has to name a weapon list, or
    // this dereference has nothing to read.
    const PlayerView::WeaponList list = *item.weaponList();
    // An owned slot weapon is a refill at half the price; a melee weapon is only ever bought.
    const bool refill = list != PlayerView::WeaponList::Melee && player->ownsWeapon(list, item.buyid);
    // An item costing 200 takes 100 as a refill. Ownership was read before the grant below, so the
    // grant cannot turn a first purchase into a refill.
    RemoveCash(refill ? item.item_cost * 0.5f : item.item_cost);
    player->grantWeapon(list, item.buyid);
}

// --- outcomes ---

Routine GameManager::LevelComplete(int delay) {
    // Released before the wait, because the game runs on for `delay` seconds before the panel
    // comes up.
    neutralCarButtons();
    co_await wait::seconds(static_cast<float>(delay));
    // The controller and the HUD are looked up after the wait, not before it, since either may
    // have gone in the meantime. Without a controller time is left running, but the panel still
    // opens.
    if (ThirdPersonController* controller = playerController()) controller->SetTimeScale(0.f);
    if (UIController* hud = uicontroller.get()) hud->LevelComplete();
}

Routine GameManager::LevelFailed(int delay) {
    neutralCarButtons();
    // In such a level the player's death counts as success. The delay is passed on and waited
    // once, in LevelComplete; this routine ends without waiting itself.
    if (LevelCompleteIfPlayerKilled) {
        if (UIController* hud = uicontroller.get())
            if (GameObject* panel = hud->SummaryPointUI.get()) panel->setActive(false);
        startRoutine("LevelComplete", LevelComplete(delay));
        co_return;
    }
    co_await wait::seconds(static_cast<float>(delay));
    // While the player object exists its controller sets the time scale; once it is gone the
    // world's clock has to be stopped directly.
    if (player) {
        if (ThirdPersonController* controller = playerController()) controller->SetTimeScale(0.f);
    } else {
        // Held, so that a scene's time keeper does not set the game running again under the panel.
        world().time().setTimeScale(0.f);
        world().time().setHold(UIController::kOutcomeHold, true);
    }
    if (UIController* hud = uicontroller.get()) hud->LevelFailed();
}

void GameManager::LevelComplete_Direct(int delay) {
    // An ordinary call that starts the routine, for callers that have no routine of their own to
    // run it from.
    startRoutine("LevelComplete", LevelComplete(delay));
}

void GameManager::LevelFailed_Direct(int delay) {
    startRoutine("LevelFailed", LevelFailed(delay));
}

// --- presentation and story ---

void GameManager::PauseGame(int val) {
    // `val` becomes the time scale, so 0 stops the game and 1 runs it at normal speed; being an
    // int, it cannot express slow motion. The car buttons are released on resuming as well as on
    // pausing.
    neutralCarButtons();
    if (ThirdPersonController* controller = playerController())
        controller->SetTimeScale(static_cast<float>(val));
}

void GameManager::SummaryPointUpdate(std::optional<std::string> text) {
    UIController* hud = uicontroller.get();
    if (!hud) return;
    // No text at all also clears the label, so an old line cannot show up when the panel is next
    // opened.
    if (Text* label = hud->SummaryPointText.get()) label->text = text.value_or(std::string());
    GameObject* panel = hud->SummaryPointUI.get();
    if (!panel) return;
    // An empty string still counts as text and opens the panel; only a missing one hides it. In
    // GameVideoMode new text changes the label but leaves the panel as it is.
    if (!text)
        panel->setActive(false);
    else if (!GameVideoMode)
        panel->setActive(true);
}

void GameManager::ConversationComplete() {
    if (Behaviour* zone = currentAreaOfBreak.get()) {
        // Called by name, so the manager needs to know no zone type; a zone without such an
        // operation is passed over.
        if (const Operation* op = zone->type().findOperation("ConversationCompleted_OK"))
            op->invoke(*zone, *op, Argument::none());
    }
}

void GameManager::ConversationUpdate() {
    if (Behaviour* zone = currentAreaOfBreak.get()) {
        if (const Operation* op = zone->type().findOperation("UpdatePointText"))
            op->invoke(*zone, *op, Argument::none());
    }
}

void GameManager::SkipCutScene() {
    // The cutscene sequencer shares this object (and the operation's name with this one).
    ComponentProbe sequencer{ComponentProbe::operation("SkipCutScene")};
    // Without this filter the probe could match this manager too, and the call would come straight
    // back here.
    const auto notThis = [this](const ComponentProbe::Match& m) { return m.component() != this; };
    sequencer.find(gameObject(), notThis).call(0);
}

void GameManager::LockUnlockPlayerMovement(bool val) {
    if (ThirdPersonController* controller = playerController()) controller->SetLockMovement(val);
}

// --- relays ---

void GameManager::Player_SwitchMeleeWeapon() {
    // This relay and those below ask for the player's view at the moment of the call, so a
    // replaced player is picked up without any rewiring and a press with no player is simply lost.
    if (PlayerView* player = playerComponent<PlayerView>()) player->NextMeleeWeapon();
}
void GameManager::Player_SwitchRangedWeapon() {
    if (PlayerView* player = playerComponent<PlayerView>()) player->NextRangedWeapon();
}
void GameManager::Player_SwitchThrowableWeapon() {
    if (PlayerView* player = playerComponent<PlayerView>()) player->NextThrowableWeapon();
}
void GameManager::Player_SpecialAttack() {
    if (PlayerView* player = playerComponent<PlayerView>()) player->SpecialAttack();
}
void GameManager::Player_MeleeAttackStart() {
    if (PlayerView* player = playerComponent<PlayerView>()) player->MeleeAttack_Start();
}
void GameManager::Player_ThrowWeaponAttackStart() {
    if (PlayerView* player = playerComponent<PlayerView>()) player->ThrowWeaponAttack_Start();
}
void GameManager::Player_Firing(bool val) {
    // One operation serves both press and release; the player goes on firing until a call with
    // false arrives.
    if (PlayerView* player = playerComponent<PlayerView>()) val ? player->Firing() : player->StopFiring();
}
void GameManager::W_UseRangedWeapon(bool isUsing) {
    if (PlayerView* player = playerComponent<PlayerView>()) player->W_UseRangedWeapon(isUsing);
}
void GameManager::W_ReloadWeapon() {
    if (PlayerView* player = playerComponent<PlayerView>()) player->W_Reload();
}
void GameManager::WS_TEMPSWITCH(int id) {
    if (PlayerView* player = playerComponent<PlayerView>()) player->WS_TEMP_SWITCH(id);
}

void GameManager::Player_WalkRun() {
    if (ThirdPersonController* controller = playerController()) controller->ToggleWalkRun();
}

void GameManager::Player_PauseCharacterController(int val) {
    // Sets the time scale as PauseGame does, but leaves the car buttons alone.
    if (ThirdPersonController* controller = playerController())
        controller->SetTimeScale(static_cast<float>(val));
}

// --- thunder ---

Routine GameManager::Thunder() {
    // Real time: the flicker goes on while the game is paused.
    static constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
    static constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.f};
    // The look service is fetched for each change, so a world without one only loses the flicker.
    auto setAmbient = [this](const Color& c) {
        if (auto* look = world().service<SceneLook>()) look->ambientColor = c;
    };
    // One round lasts 5.3 s: five quiet seconds, then white, grey, white, grey at 0.1 s intervals.
    // The ambient light stays grey until the next round; the colour it had before the first flash
    // is not restored.
    co_await wait::realSeconds(5.f);
    setAmbient(kWhite);
    co_await wait::realSeconds(0.1f);
    setAmbient(kGrey);
    co_await wait::realSeconds(0.1f);
    setAmbient(kWhite);
    co_await wait::realSeconds(0.1f);
    setAmbient(kGrey);
    // Begins the next round as a new routine instead of looping; this one ends right after.
    startRoutine("Thunder", Thunder());
}

// --- helpers ---

GameManager* GameManager::find(const World& world) {
    // Goes by the object's name, so a manager on an object called anything else is not found and
    // callers must accept null.
    GameObject* o = world.find("GameManager");
    return o ? o->getComponent<GameManager>() : nullptr;
}

ThirdPersonController* GameManager::playerController() const {
    return playerComponent<ThirdPersonController>();
}

std::string GameManager::cashText(float cash) {
    // The number is printed without a fixed count of decimals: 62.5 reads "62.5$", and a negative
    // purse keeps its sign.
    return fmt::format("{}$", cash);
}

void GameManager::neutralCarButtons() {
    // Each of the four handles may be empty or lack the button component, as in a level without a
    // car; those are skipped.
    for (const Handle<GameObject>* b : {&Accel, &brake, &left, &right}) {
        if (GameObject* o = b->get())
            if (auto* button = o->getComponent<VirtualAxisButton>()) button->setNeutral();
    }
}

void GameManager::showCash() {
    // Touches only the label, which is why every change of cash calls storeCash separately.
    if (UIController* hud = uicontroller.get())
        if (Text* t = hud->cash_text_UI.get()) t->text = cashText(cashEarned);
}

void GameManager::showLockPicks() {
    if (UIController* hud = uicontroller.get())
        if (Text* t = hud->lockPick_Count_UI.get()) t->text = std::to_string(lockpickCount);
}

void GameManager::storeCash() {
    // Without a preferences service the cash lives only in this object.
    if (auto* prefs = world().service<PreferencesStore>())
        prefs->setFloat(SavedKeys::kCashEarned, cashEarned);
}

void GameManager::setPeopleText(const std::string& text) {
    // Callers format the text themselves, which is why enemies read "3 / 10" and pedestrians
    // "3/10".
    if (UIController* hud = uicontroller.get())
        if (Text* t = hud->people_text_UI.get()) t->text = text;
}

}  // namespace bc
