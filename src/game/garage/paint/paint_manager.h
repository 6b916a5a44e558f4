#pragma once

#include <string>

#include "engine/scene/single.h"
#include "game/garage/paint/paint_save_sequence.h"

namespace engine {
class Object;
}
class BodyCustomization;
class DecalPaint;
class TextManagement;
class WheelsCustomization;
class paintHolder;
namespace engine {
class Button;
}

/// The paint shop's scene, "one paint": it stands a display copy of the current car at the spawn point, hands its
/// paintable parts to the editors, and on save writes the slot over a few frames and goes back to the map the player
/// came from.
class paintManager : public engine::Single<paintManager> {
public:
    static constexpr const char* kSceneName = "one paint";
    static constexpr const char* kDefaultReturn = "one gridmap";  ///< where a save goes when no map sent the player
    /// The run's value that starts a scenario's intro flight: none plays on the map a painted car goes back to.
    static constexpr const char* ShowCutsceneKey = "ShowCutscene";

    int nCar = 24;
    engine::Ref<engine::Object> spawnPoint;
    engine::Ref<engine::Object> loadUI;  ///< the saving overlay
    engine::Ref<TextManagement> _textManagment;
    engine::Ref<BodyCustomization> _bodyCustomization;
    engine::Ref<DecalPaint> _decalPaint;
    engine::Ref<WheelsCustomization> _wheelsCustomization;
    engine::Ref<engine::Button> _licensePlateButton;  ///< not for a car whose record forbids a plate of its own
    engine::Ref<engine::Object> car;
    engine::Ref<engine::Object> previewObj;  ///< the preview rig, shown while a save takes the slot's picture
    engine::Ref<paintHolder> holderPaint;
    int paintSlot = 0;   ///< the material slot of the car's meshes that holds the body paint
    int plateSlot = -1;  ///< and the number plates' (below 0: none)
    PaintSaveSequence save;

    void clickSave();
    void changeProperties();
    /// The car's highest saved slot takes in the slot being saved.
    void SetSlots();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void SaveAll();
};
