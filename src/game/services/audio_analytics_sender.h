#pragma once

#include "engine/scene/component.h"

namespace engine {
class Scene;
enum class LoadMode;
}  // namespace engine

/// Reports how the player hears the game at the first two level loads of a session; menus do not count.
class AudioAnalyticsSender : public engine::Component {
public:
    static constexpr const char* InitScene = "InitScene";
    static constexpr const char* MainMenuScene = "MainMenu";
    static constexpr const char* EmptyScene = "Empty";
    static constexpr int MaxAudioEvents = 2;

    int SentAudioEvents() const { return sentAudioEvents_; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnSceneLoaded(engine::Scene& scene, engine::LoadMode mode);

    int sentAudioEvents_ = 0;
};
