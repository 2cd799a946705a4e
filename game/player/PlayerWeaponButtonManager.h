#pragma once
#include <glm/glm.hpp>

#include "game/player/PlayerWeaponObject.h"
#include "game/player/WS_InventoryItem.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"

namespace bc {

class AmmoSlotHolder;
class Button;
class GameManager;
class GameObject;
class PlayerScript;
class RectTransform;
class Text;
class TypeRegistry;
class WS_InventoryContent;

// The in-level weapon selection: two slide-out inventory panels (melee/ranged and throwable) with a
// selection mark each, the use buttons of each weapon kind, the reload button, the reserve text and the
// two ammunition rings. One per level, in the HUD; also reachable as PWBM_Instance.
//
// Keep it on an object that stays active (not under the controls the pause hides): its panel movements
// are routines of its own and would stop half-way with their object.
class PlayerWeaponButtonManager : public Behaviour {
    BC_COMPONENT(PlayerWeaponButtonManager, Behaviour)
  public:
    // Where each panel's corners sit off its anchors, in one of the three layouts (UI units).
    struct PanelGeometry {
        glm::vec2 meleeRangedMin, meleeRangedMax, throwableMin, throwableMax;
    };
    enum class PanelLayout { BothClosed, MeleeRangedOpen, ThrowableOpen };
    static const PanelGeometry& panelGeometry(PanelLayout layout);

    // An item button's press closes its panel in this time.
    static constexpr float kItemPressLerpTime = 0.2f;
    static constexpr float kArrowOpenAngle = 180.f;

    static Handle<PlayerWeaponButtonManager> PWBM_Instance;

  private:
    Handle<GameManager> GM;
    Handle<PlayerScript> PS;

  public:
    Handle<GameObject> AmmoSlotObject_Prefab;
    Handle<Button> WeaponSwitcherButton;
    Handle<RectTransform> WS_MeleeRanged;
    Handle<Button> WS_MR_OC_Button;
    Handle<RectTransform> WS_MR_ArrowIcon;
    Handle<WS_InventoryContent> WS_MR_IC;
    Handle<RectTransform> WS_MR_SelectionUI;
    Handle<RectTransform> WS_Throwable;
    Handle<Button> WS_T_OC_Button;
    Handle<RectTransform> WS_T_ArrowIcon;
    Handle<WS_InventoryContent> WS_T_IC;
    Handle<RectTransform> WS_T_SelectionUI;

  private:
    bool WS_MR_isActive = false;
    bool WS_T_isActive = false;

  public:
    Handle<GameObject> WS_ItemButtonPrefab;
    Handle<GameObject> HH_Button;
    Handle<GameObject> HH_SpecialAttack;
    Handle<GameObject> MW_ButtonHolder;
    Handle<Button> MW_UseButton;
    Handle<GameObject> RW_ButtonHolder;
    Handle<AmmoSlotHolder> RW_AmmoSlotHolder;
    Handle<Button> RW_UseButton;
    Handle<Button> RW_ReloadButton;
    Handle<Text> RW_AmmoCount;
    Handle<GameObject> TW_ButtonHolder;
    Handle<AmmoSlotHolder> TW_AmmoSlotHolder;
    Handle<Button> TW_UseButton;

    void onCreate() override;

    void DisableAllButtons();
    void SetButtonInteractibility(bool isInteractable);
    void Instantiate_RWAmmoSlots(int MaxAmmoSlots, int CurrentAmmo);
    void Instantiate_TWAmmoSlots(int MaxAmmoSlots, int CurrentAmmo);
    void Deplete_RWAmmoSlot(int MaxAmmoSlots, int CurrentAmmo);
    void Deplete_TWAmmoSlot(int MaxAmmoSlots, int CurrentAmmo);
    void WS_OpenClose_MeleeRanged(float LerpTime);
    void WS_OpenClose_Throwable(float LerpTime);
    void OnInventoryItemPressed(int _ID, PlayerWeaponObject::WeaponType _WType,
                                WS_InventoryItem::HandToHandType _HHType);
    void SetSelectionUI(PlayerWeaponObject::WeaponType _WType, WS_InventoryItem::HandToHandType _HHType,
                        const RectTransform* _RTransform, bool wasButtonPressed);

    // The panel toggles and their second requests after the other panel has closed.
    Routine WS_OC_MR(float LerpTime);
    Routine WS_OC_MR_R(float LerpTime);
    Routine WS_OC_T(float LerpTime);
    Routine WS_OC_T_R(float LerpTime);

    // The open flags change only when a movement ends.
    bool meleeRangedOpen() const { return WS_MR_isActive; }
    bool throwableOpen() const { return WS_T_isActive; }
    GameManager* levelManager() const;
    PlayerScript* playerScript() const;

    static void reflect(TypeRegistry& r);

  private:
    enum class Panel { MeleeRanged, Throwable };
    struct MovementGuard;

    Routine togglePanel(Panel panel, float LerpTime);
    Routine movePanel(Panel panel, bool opening, float LerpTime);
    Routine buildInventoryAfterPlayerStart();
    void applyGeometry(const PanelGeometry& from, const PanelGeometry& to, float t);
    void setOpenCloseButtonsInteractable(bool on);
    void numberWeapons();
    void buildInventory();

    int meleeRangedMoving_ = 0;  // movements of each panel running now
    int throwableMoving_ = 0;
};

}  // namespace bc
