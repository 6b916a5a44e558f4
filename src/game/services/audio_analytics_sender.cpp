#include "game/services/audio_analytics_sender.h"

#include <string_view>

#include "engine/scene/scene.h"
#include "game/services/game_analytics.h"

void AudioAnalyticsSender::OnCreate() { ListenForLife(engine::Scenes::OnLoaded, &AudioAnalyticsSender::OnSceneLoaded); }

void AudioAnalyticsSender::OnDestroy() { engine::Scenes::OnLoaded.RemoveAll(this); }

void AudioAnalyticsSender::OnSceneLoaded(engine::Scene& scene, engine::LoadMode) {
    const std::string_view name = scene.Name();
    if (name == MainMenuScene || name == InitScene || name == EmptyScene) return;
    if (sentAudioEvents_ >= MaxAudioEvents) return;
    // An attempt counts whether or not the event could go out: the first session's mood is read at most twice.
    GameAnalytics::SendAudioSettingsEvent();
    ++sentAudioEvents_;
}
