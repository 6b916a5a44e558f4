#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/operation.h"

namespace engine {

class Object;

/// A loaded scene: a named list of root objects.
class Scene : public Tracked {
public:
    const std::string& Name() const { return name_; }
    /// Position in the registration order; -1 for the scene of objects kept across loads, -2 for one made at run time.
    int BuildIndex() const { return buildIndex_; }
    const std::vector<Object*>& Roots() const { return roots_; }
    bool Loaded() const { return loaded_; }

private:
    friend class Runtime;
    friend class Transform;
    friend class Object;
    std::string name_;
    int buildIndex_ = 0;
    std::vector<Object*> roots_;
    bool loaded_ = false;
    bool building_ = false;
};

enum class LoadMode { Single, Additive };

/// Scenes are C++ builder functions registered by name; there is no scene file format.
namespace Scenes {
using Builder = std::function<void(Scene&)>;
void Register(std::string name, Builder build);
/// A builder in stages: a routine that says how far it has come with `co_await Scenes::Stage(share)` between its
/// stages. Loaded over frames it runs one stage a frame, and the load's progress follows it; loaded at once, it runs
/// whole. Its objects stay switched off until the last stage has run, as with any builder.
using StagedBuilder = std::function<Routine(Scene&)>;
void RegisterStaged(std::string name, StagedBuilder build);
namespace detail {
void NoteStage(float share);
}
/// The share the running staged build said last (0 outside one).
float StageDone();
/// Inside a staged build: `share` (0..1) of the build is done; the rest goes on in the next frame.
inline auto Stage(float share) {
    detail::NoteStage(share);
    return NextFrame();
}
bool Exists(std::string_view name);
int Count();
/// The registered name at a build index, or "".
std::string NameAt(int buildIndex);
/// Forgets every registered scene and load-time hook, so that a test's registrations do not shift another's build
/// indices or run in another's start.
void ClearRegistry();

Scene& Active();
void SetActive(Scene& scene);
/// The loaded scene of that name, or nullptr.
Scene* Find(std::string_view name);
std::vector<Scene*> Loaded();

/// Loads at once: the new scene's objects exist when this returns; a single load unloads the others at the end of
/// the frame. False (with an error logged) for an unknown name.
bool Load(std::string_view name, LoadMode mode = LoadMode::Single);
/// Loads over the coming frames. Progress rises to 0.9 and holds there until `allowActivation` is true. A staged
/// builder begins at once (the old scenes of a single load go, the new one is active), runs a stage a frame while
/// the progress climbs to 0.9, and holds there built and switched off.
Operation LoadAsync(std::string_view name, LoadMode mode = LoadMode::Single);
Operation UnloadAsync(Scene& scene);
/// A new loaded scene with no objects and no builder (build index -2), not yet active: somewhere to stand while
/// the old scene goes before the next one loads.
Scene& CreateEmpty(std::string name);

/// Starts the game in `name`: the load-time hooks run first, with that name already active.
bool Start(std::string_view name);

/// Raised with the old and the new active scene.
inline Event<Scene*, Scene*> OnActiveChanged;
inline Event<Scene&, LoadMode> OnLoaded;
inline Event<Scene&> OnUnloaded;
}  // namespace Scenes

/// Code that runs once, before the first scene's objects exist.
namespace Hooks {
void BeforeFirstScene(std::function<void()> hook);
}  // namespace Hooks

}  // namespace engine
