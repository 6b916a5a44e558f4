/*
 * Registers a report callback that reads the audio bus, the configuration, the language and the
 * HUD canvas afresh on each run, and keeps no state of its own.
 */
#include "playtest/settings_fields.h"

#include "engine/audio/audio_bus.h"
#include "engine/ui/canvas.h"
#include "framework/localisation/languages.h"
#include "game/hud/root/gameplay_ui_holder.h"
#include "game/level/config.h"
#include "playtest/script.h"

namespace playtest {

void AddSettingsFields() {
    Runner::AddField([](Json& report) {
        Json& settings = report["settings"];
        settings["volume"] = engine::AudioBus::Master().gain;
        settings["performanceMode"] = config::EPM;
        settings["language"] = framework::Languages::GetLanguageName();
        // With no HUD holder or canvas, `hudWidth` is left out, not zero.
        if (GameplayUiHolder* hud = GameplayUiHolder::Instance.Get())
            if (engine::Canvas* canvas = hud->CanvasScaler.Get()) settings["hudWidth"] = canvas->referenceResolution.x;
    });
}

}  // namespace playtest
