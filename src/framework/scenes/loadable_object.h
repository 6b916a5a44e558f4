#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/scenes/loadable.h"
#include "framework/scenes/scene_offer.h"

namespace framework {

/// The framework's work item. A subclass gives the work (`GetInstruction`) and its progress. The item can run at
/// once (`LoadAsync`), wait for the next switch (`LoadForNextScene`), or register as an offer so that it is queued
/// only for switches to chosen scenes (`SetNecessaryFor`). Held by shared pointer: the loader and its routine keep it.
class LoadableObject : public ILoadable, public ISceneOffer, public std::enable_shared_from_this<LoadableObject> {
public:
    static constexpr uint8_t modeNotLoad = 0, modeLoadAsync = 1, modeLoadForNextScene = 2;
    static constexpr int kOfferPriority = 40;

    explicit LoadableObject(std::string identifier) : identifier_(std::move(identifier)) {}

    std::string identifier() const override { return identifier_; }
    bool isDone() const override { return isDone_; }
    std::string GetProgressBytesString() const override;
    std::optional<engine::Routine> GetEnumerator() override;
    void Dispose() override { isDone_ = true; }

    /// Queues this item for the next scene switch.
    std::shared_ptr<LoadableObject> LoadForNextScene();
    /// Both the same as `LoadForNextScene`.
    std::shared_ptr<LoadableObject> Preload() { return LoadForNextScene(); }
    std::shared_ptr<LoadableObject> SetNecessaryAll() { return LoadForNextScene(); }
    /// In the boot scene only queues it; elsewhere also starts the work at once.
    std::shared_ptr<LoadableObject> LoadOnZeroScene();
    /// Starts the work now on the persistent routine runner, without waiting for a switch.
    std::shared_ptr<LoadableObject> LoadAsync();
    /// Queued for the first switch to one of `scenes` (an empty list: any scene).
    std::shared_ptr<LoadableObject> SetNecessaryFor(std::vector<std::string> scenes);
    std::shared_ptr<LoadableObject> ClearNecessaryAll();

    uint8_t loadMode() const { return loadMode_; }
    int64_t content_length = 0;  ///< bytes; 0 when unknown

    /// "current/total unit" in b, Kb, Mb or Gb, two decimals at most ("1.5/2 Kb").
    static std::string BytesToString(int64_t current, int64_t total);
    /// An absolute, well-formed https address.
    static bool IsValidURL(const std::string& address);

    // As a scene offer: it queues itself for a matching switch and never redirects.
    bool IsEmpty() override { return false; }
    bool IsValid() override { return !isDone_ && dependent_scenes.has_value(); }
    int priority() override { return kOfferPriority; }
    OfferReply TryShow(const std::string& currentScene, const std::string& targetScene) override;
    bool CanBeShown(const std::string&, const std::string&) override { return false; }
    std::vector<std::string> ScenesList() override { return dependent_scenes.value_or(std::vector<std::string>{}); }
    std::optional<std::string> OfferScene() override { return std::nullopt; }
    int type() override { return 0; }
    std::string Name() const override { return "LoadableObject"; }

protected:
    /// The work itself.
    virtual engine::Routine GetInstruction() = 0;
    void MarkDone() { isDone_ = true; }

private:
    static engine::Routine DefaultLoader(std::shared_ptr<LoadableObject> self);
    static engine::Routine WaitUntilDone(std::shared_ptr<LoadableObject> self);
    static bool Matches(const std::vector<std::string>& scenes, const std::string& target);

    std::string identifier_;
    bool isDone_ = false;
    uint8_t loadMode_ = modeNotLoad;
    bool loadPrepared = false;
    std::optional<std::vector<std::string>> dependent_scenes;
};

}  // namespace framework
