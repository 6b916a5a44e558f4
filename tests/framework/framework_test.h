#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <thread>

#include "engine/input/input.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "engine/ui/ui_system.h"
#include "framework/core/channel_log.h"
#include "framework/core/next_frame_call.h"
#include "framework/core/tarvo_settings.h"
#include "framework/input/key_listener.h"
#include "framework/localisation/localization_manager.h"
#include "framework/scenes/ads_interop.h"
#include "framework/scenes/fade_screen.h"
#include "framework/scenes/scene_loader_base.h"
#include "framework/ui/ordered_views_manager.h"
#include "framework/ui/pause/pause_manager.h"
#include "framework/ui/service_fade.h"
#include "support/engine_test.h"

namespace testing_support {

/// A clean engine and framework: default settings, no queued calls, every log channel on its rule.
class FrameworkTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetFramework();
    }
    void TearDown() override {
        if (setLocale_) unsetenv("LC_ALL");
        EngineTest::TearDown();
        ResetFramework();
        if (!ownFolder.empty()) {
            engine::Preferences::DeleteAll();
            std::filesystem::remove_all(ownFolder);
        }
    }
    /// A data folder of this test's own, with empty preferences; removed afterwards.
    const std::string& UseOwnDataFolder() {
        char pattern[] = "/tmp/crumple-framework-XXXXXX";
        ownFolder = mkdtemp(pattern);
        engine::Files::SetDataFolder(ownFolder);
        engine::Preferences::Reload();
        return ownFolder;
    }
    std::string ownFolder;

    /// A scene of the test's own, loaded, with English and Russian offered from the JSON tables under `root` of the
    /// data folder, on a device set to British English (put back afterwards).
    void UseTextTables(const std::string& scene, const std::string& root = "text/") {
        engine::Scenes::Register(scene, [](engine::Scene&) {});
        engine::Scenes::Load(scene);
        framework::TarvoSettingsData& settings = framework::TarvoSettings::Settings();
        settings.locale_text_format = framework::TextFormat::JsonSingleRoot;
        settings.localized_text_path = framework::PathInfo(root, "");
        settings.available_languages = {framework::Language::English, framework::Language::Russian};
        setenv("LC_ALL", "en_GB.UTF-8", 1);
        setLocale_ = true;
    }

    bool setLocale_ = false;

    static void ResetFramework() {
        framework::NextFrameCall::Clear();
        // Default settings even where an earlier test in the process registered the game's own.
        engine::Resources::Unregister("ProjectSettings");
        framework::TarvoSettings::Forget();
        framework::AwakeStatic::SetEnabled(true);
        framework::TarvoDebugExtensions::Reset();
        framework::SceneLoaderBase::Reset();
        framework::AdsInterop::Reset();
        framework::FadeScreen::Set(nullptr);
        framework::LocalizationManager::Reset();
        framework::OrderedViewsManager::Reset();
        framework::ServiceFade::ClearReceivers();
        framework::PauseManager::Reset();
    }
    /// Runs frames of `seconds` until `done`, at most `limit` of them; true when `done` came.
    template <class Done>
    static bool FramesUntil(Done done, double seconds = 0.02, int limit = 2000) {
        for (int i = 0; i < limit && !done(); ++i) engine::Loop::Frame(seconds);
        return done();
    }
    /// The same for work on other threads (downloads, table reads): each frame also gives them real time.
    template <class Done>
    static bool RealFramesUntil(Done done, double seconds = 0.02, int limit = 1500) {
        for (int i = 0; i < limit && !done(); ++i) {
            engine::Loop::Frame(seconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
};

/// The same with the input layer and the UI hooked into the frame, no keys held and only the back key listened for.
class UiFrameworkTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        engine::Input::Reset();
        engine::Ui::Install();
        framework::KeyListener::Reset();
    }
    void TearDown() override {
        framework::KeyListener::Reset();
        engine::Input::Reset();
        FrameworkTest::TearDown();
    }
};

}  // namespace testing_support
