#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace framework {

/// What an offer did when asked at a scene switch.
enum class OfferReply : uint8_t { Skipped = 0, ShownNoAds = 1, ShowWithAds = 2 };

/// Something the scene loader asks at every switch once the screen is covered: it may redirect the switch to a
/// scene of its own, show a fullscreen ad first, or quietly act (queue a work item). Higher priorities are asked
/// first; ad offers have negative ones and type 1.
class ISceneOffer {
public:
    virtual ~ISceneOffer() = default;
    /// Nothing to offer in this game: never registered.
    virtual bool IsEmpty() = 0;
    /// False once the offer should leave the list; it is removed at the next check.
    virtual bool IsValid() = 0;
    virtual int priority() = 0;
    virtual OfferReply TryShow(const std::string& currentScene, const std::string& targetScene) = 0;
    virtual bool CanBeShown(const std::string& currentScene, const std::string& targetScene) = 0;
    virtual std::vector<std::string> ScenesList() = 0;
    /// The scene it redirects to, if any.
    virtual std::optional<std::string> OfferScene() = 0;
    /// 0 for a plain offer, 1 for an ad offer.
    virtual int type() = 0;
    /// The class name, for log lines.
    virtual std::string Name() const = 0;
};

}  // namespace framework
