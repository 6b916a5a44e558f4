/*
 * Keeps the registry of scene builders and turns a name into a loaded scene. Immediate and
 * frame-by-frame loads share two halves: BeginLoad, which unloads the old scenes of a single load
 * and starts the build, and FinishLoad, which ends the build and raises OnLoaded. Load runs both
 * in one call, while LoadAsync queues a request that Runtime::ProcessAsyncLoads moves on a step at
 * a time. The registry, the queue, the hooks and the share of the running staged build live in
 * Runtime, so the functions here keep no state of their own.
 */
#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace engine {

namespace Scenes {

static constexpr int kMadeAtRunTime = -2;  ///< the build index of a scene no builder made

// Finds the entry by name or appends an empty one. Registering a name again therefore reuses its
// slot, and the build indices stay as they were.
static Runtime::SceneDef& DefNamed(std::string name) {
    auto& defs = Runtime::Get().sceneDefs;
    for (auto& def : defs)
        if (def.name == name) return def;
    return defs.emplace_back(Runtime::SceneDef{std::move(name), {}, {}});
}

void Register(std::string name, Builder build) {
    Runtime::SceneDef& def = DefNamed(std::move(name));
    def.build = std::move(build);
    // An entry holds one kind of builder: ProcessAsyncLoads takes the staged path whenever
    // `staged` is set, so a leftover one would win over the new plain builder.
    def.staged = nullptr;
}

void RegisterStaged(std::string name, StagedBuilder build) {
    Runtime::SceneDef& def = DefNamed(std::move(name));
    def.staged = std::move(build);
    def.build = nullptr;
}

namespace detail {
void NoteStage(float share) { Runtime::Get().stageShare = std::clamp(share, 0.0f, 1.0f); }
}  // namespace detail

float StageDone() { return Runtime::Get().stageShare; }

static const Runtime::SceneDef* FindDef(std::string_view name, int* index = nullptr) {
    auto& defs = Runtime::Get().sceneDefs;
    for (size_t i = 0; i < defs.size(); ++i) {
        if (defs[i].name == name) {
            if (index) *index = static_cast<int>(i);
            return &defs[i];
        }
    }
    return nullptr;
}

bool Exists(std::string_view name) { return FindDef(name) != nullptr; }
int Count() { return static_cast<int>(Runtime::Get().sceneDefs.size()); }
std::string NameAt(int buildIndex) {
    auto& defs = Runtime::Get().sceneDefs;
    // Persistent and run-time scenes carry -1 and -2, so a negative index has to give the empty
    // string instead of reading an element.
    return buildIndex >= 0 && buildIndex < Count() ? defs[static_cast<size_t>(buildIndex)].name : std::string();
}

void ClearRegistry() {
    Runtime::Get().sceneDefs.clear();
    Runtime::Get().firstSceneHooks.clear();
}

Scene& Active() { return Runtime::Get().ActiveScene(); }
void SetActive(Scene& scene) {
    if (!scene.Loaded()) {
        Log::Error("Scene '{}' is not loaded and cannot be made active", scene.Name());
        return;
    }
    Runtime::Get().SetActiveScene(scene);
}

// Scenes with a negative build index are passed over, so one made by CreateEmpty is not found by
// name. If the same scene is loaded twice, the first in the list is returned.
Scene* Find(std::string_view name) {
    for (Scene* scene : Runtime::Get().LoadedScenes())
        if (scene->Loaded() && scene->Name() == name && scene->BuildIndex() >= 0) return scene;
    return nullptr;
}

std::vector<Scene*> Loaded() {
    std::vector<Scene*> loaded;
    for (Scene* scene : Runtime::Get().LoadedScenes())
        if (scene->Loaded() && scene->BuildIndex() >= 0) loaded.push_back(scene);
    return loaded;
}

static void RunHooksOnce() {
    Runtime& runtime = Runtime::Get();
    if (runtime.hooksRan) return;
    // Set before the hooks run, so a hook that itself calls Start does not set them off again.
    runtime.hooksRan = true;
    // A copy, because a hook may add another hook and so grow the list being walked; one added
    // that way is not part of this pass.
    std::vector<std::function<void()>> hooks = runtime.firstSceneHooks;
    for (auto& hook : hooks) {
        try {
            hook();
        } catch (const std::exception& e) {
            Log::Exception("load-time hook", e);
        }
    }
}

/// Makes the scene and begins its build (the old scenes of a single load go first); nullptr for an unknown name.
static Scene* BeginLoad(std::string_view name, LoadMode mode, Scene* prepared, std::shared_ptr<ManualRoutine>& stages) {
    int index = 0;
    const Runtime::SceneDef* def = FindDef(name, &index);
    if (!def) {
        Log::Error("Unknown scene '{}'", name);
        return nullptr;
    }
    Runtime& runtime = Runtime::Get();
    Runtime::SceneDef build = *def;  // a builder may register scenes
    if (mode == LoadMode::Single) {
        // Copied so that the walk stays valid if unloading changes the runtime's own list.
        std::vector<Scene*> old = runtime.LoadedScenes();
        for (Scene* scene : old)
            if (scene != &runtime.Persistent() && scene != prepared) runtime.UnloadScene(*scene);
    }
    Scene& scene = prepared ? *prepared : runtime.MakeScene(std::string(name), index);
    if (!prepared) {
        // A prepared scene comes from Start, which has already listed it; adding it here would
        // list it twice.
        runtime.LoadedScenes().push_back(&scene);
    }
    runtime.MarkLoaded(scene);
    // Comes before the build begins, so a builder that asks for Active() gets the scene it is
    // filling. An additive load leaves the active scene alone.
    if (mode == LoadMode::Single) runtime.SetActiveScene(scene);
    stages = runtime.BeginBuild(scene, build);
    return &scene;
}

static void FinishLoad(Scene& scene, LoadMode mode) {
    Runtime::Get().FinishBuild(scene);
    OnLoaded.Raise(scene, mode);
}

static bool LoadNow(std::string_view name, LoadMode mode, Scene* prepared) {
    std::shared_ptr<ManualRoutine> stages;
    Scene* scene = BeginLoad(name, mode, prepared, stages);
    if (!scene) return false;
    while (stages && Runtime::Get().StepBuild(*scene, *stages)) {
    }
    FinishLoad(*scene, mode);
    return true;
}

bool Load(std::string_view name, LoadMode mode) { return LoadNow(name, mode, nullptr); }

Operation LoadAsync(std::string_view name, LoadMode mode) {
    Runtime& runtime = Runtime::Get();
    OperationState& operation = runtime.NewOperation();
    if (!Exists(name)) {
        Log::Error("Unknown scene '{}'", name);
        // An unknown name yields an operation that is already finished, so code waiting on it is
        // not left hanging.
        operation.done = true;
        operation.progress = 1;
        return operation;
    }
    runtime.asyncLoads.push_back({.name = std::string(name), .mode = mode, .operation = operation});
    return operation;
}

Operation UnloadAsync(Scene& scene) {
    Runtime& runtime = Runtime::Get();
    OperationState& operation = runtime.NewOperation();
    // Needs no name: ProcessAsyncLoads deals with `unload` before it looks at the name or the
    // mode.
    runtime.asyncLoads.push_back({.mode = LoadMode::Additive, .operation = operation, .unload = &scene});
    return operation;
}

Scene& CreateEmpty(std::string name) {
    Runtime& runtime = Runtime::Get();
    Scene& scene = runtime.MakeScene(name, kMadeAtRunTime);
    runtime.LoadedScenes().push_back(&scene);
    // Counts as loaded without any build, so OnLoaded is not raised for it. A later single load
    // unloads it like any other scene.
    runtime.MarkLoaded(scene);
    return scene;
}

bool Start(std::string_view name) {
    Runtime& runtime = Runtime::Get();
    int index = 0;
    if (!FindDef(name, &index)) {
        Log::Error("Unknown scene '{}'", name);
        return false;
    }
    // The first scene is active, by name and empty, while the load-time hooks run.
    Scene& scene = runtime.MakeScene(std::string(name), index);
    runtime.LoadedScenes().push_back(&scene);
    runtime.MarkLoaded(scene);
    runtime.SetActiveScene(scene);
    RunHooksOnce();
    // Handing over the scene made above lets the build fill it instead of making a second one, and
    // spares it when the single load unloads the others.
    return LoadNow(name, LoadMode::Single, &scene);
}

}  // namespace Scenes

// Scene befriends Runtime but not the free functions in Scenes, which therefore set the flag
// through here.
void Runtime::MarkLoaded(Scene& scene) { scene.loaded_ = true; }

void Runtime::ProcessAsyncLoads() {
    // One step a frame. A plain build: requested -> 0.9 (held until activation is allowed) -> built and switched on.
    // A staged build begins at once and runs a stage a frame, its progress climbing to 0.9; it then holds, built and
    // switched off, until activation is allowed, and comes on in the frame after its last stage at the earliest.
    constexpr float kBuilt = 0.9f;
    std::vector<AsyncLoad> loads;
    // Taking the whole queue first means that loads put back below, or requested by a builder
    // meanwhile, land in the emptied queue and wait for the next call.
    loads.swap(asyncLoads);
    for (AsyncLoad& load : loads) {
        OperationState* operation = load.operation.Get();
        if (!operation) continue;
        if (load.unload) {
            Scene* scene = load.unload;
            if (Ref<Scene>(scene)) UnloadScene(*scene);
            operation->progress = 1;
            operation->done = true;
            continue;
        }
        // Read before this call's stage runs, so a build that ends now still counts as unbuilt
        // below and is held once more, even with activation allowed.
        bool wasBuilt = load.built;
        if (!load.building) {
            const SceneDef* def = Scenes::FindDef(load.name);
            if (!def || !def->staged) {
                // The first pass holds whatever the flag says. With activation allowed from the
                // start, pass 1 reports 0.9 and pass 2 builds the scene; if it is allowed only
                // before pass 5, passes 1 to 4 hold.
                if (load.frames++ == 0 || !operation->allowActivation) {
                    operation->progress = kBuilt;
                    asyncLoads.push_back(load);
                    continue;
                }
                Scenes::LoadNow(load.name, load.mode, nullptr);
                operation->progress = 1;
                operation->done = true;
                continue;
            }
            load.building = Scenes::BeginLoad(load.name, load.mode, nullptr, load.stages);
            // `stageShare` is one value for all builds, so each load keeps its own copy between
            // its stages.
            load.share = stageShare;
        } else if (load.stages) {
            stageShare = load.share;  // another build may have run between this one's stages
            if (!Ref<Scene>(load.building) || !load.building->Loaded() || !StepBuild(*load.building, *load.stages))
                load.stages.reset();  // ended, or unloaded before it was built
            else
                load.share = stageShare;
        }
        Scene* scene = load.building;
        // A scene unloaded during its build ends the operation as done, but skips FinishLoad, so
        // OnLoaded is not raised.
        if (!scene || !Ref<Scene>(scene) || !scene->Loaded()) {
            operation->progress = 1;
            operation->done = true;
            continue;
        }
        if (!load.stages) load.built = true;
        if (!wasBuilt || !operation->allowActivation) {
            // Scales the build's own share into the range below activation: a share of 0.5 shows
            // as 0.45, and a finished build as 0.9.
            operation->progress = load.stages ? kBuilt * load.share : kBuilt;
            asyncLoads.push_back(load);
            continue;
        }
        Scenes::FinishLoad(*scene, load.mode);
        operation->progress = 1;
        operation->done = true;
    }
}

namespace Hooks {
void BeforeFirstScene(std::function<void()> hook) { Runtime::Get().firstSceneHooks.push_back(std::move(hook)); }
}  // namespace Hooks

}  // namespace engine
