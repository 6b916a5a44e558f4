#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace engine {

namespace Scenes {

static constexpr int kMadeAtRunTime = -2;  ///< the build index of a scene no builder made

void Register(std::string name, Builder build) {
    auto& defs = Runtime::Get().sceneDefs;
    for (auto& def : defs) {
        if (def.name == name) {
            def.build = std::move(build);
            return;
        }
    }
    defs.push_back({std::move(name), std::move(build)});
}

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
    runtime.hooksRan = true;
    std::vector<std::function<void()>> hooks = runtime.firstSceneHooks;
    for (auto& hook : hooks) {
        try {
            hook();
        } catch (const std::exception& e) {
            Log::Exception("load-time hook", e);
        }
    }
}

static bool LoadNow(std::string_view name, LoadMode mode, Scene* prepared) {
    int index = 0;
    const Runtime::SceneDef* def = FindDef(name, &index);
    if (!def) {
        Log::Error("Unknown scene '{}'", name);
        return false;
    }
    Runtime& runtime = Runtime::Get();
    Scenes::Builder build = def->build;
    if (mode == LoadMode::Single) {
        std::vector<Scene*> old = runtime.LoadedScenes();
        for (Scene* scene : old)
            if (scene != &runtime.Persistent() && scene != prepared) runtime.UnloadScene(*scene);
    }
    Scene& scene = prepared ? *prepared : runtime.MakeScene(std::string(name), index);
    if (!prepared) {
        runtime.LoadedScenes().push_back(&scene);
    }
    runtime.MarkLoaded(scene);
    if (mode == LoadMode::Single) runtime.SetActiveScene(scene);
    runtime.BuildScene(scene, build);
    OnLoaded.Raise(scene, mode);
    return true;
}

bool Load(std::string_view name, LoadMode mode) { return LoadNow(name, mode, nullptr); }

Operation LoadAsync(std::string_view name, LoadMode mode) {
    Runtime& runtime = Runtime::Get();
    OperationState& operation = runtime.NewOperation();
    if (!Exists(name)) {
        Log::Error("Unknown scene '{}'", name);
        operation.done = true;
        operation.progress = 1;
        return operation;
    }
    runtime.asyncLoads.push_back({std::string(name), mode, operation, 0, nullptr});
    return operation;
}

Operation UnloadAsync(Scene& scene) {
    Runtime& runtime = Runtime::Get();
    OperationState& operation = runtime.NewOperation();
    runtime.asyncLoads.push_back({"", LoadMode::Additive, operation, 0, &scene});
    return operation;
}

Scene& CreateEmpty(std::string name) {
    Runtime& runtime = Runtime::Get();
    Scene& scene = runtime.MakeScene(name, kMadeAtRunTime);
    runtime.LoadedScenes().push_back(&scene);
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
    return LoadNow(name, LoadMode::Single, &scene);
}

}  // namespace Scenes

void Runtime::MarkLoaded(Scene& scene) { scene.loaded_ = true; }

void Runtime::ProcessAsyncLoads() {
    // One step a frame: requested -> 0.9 (held until activation is allowed) -> loaded and done.
    std::vector<AsyncLoad> loads;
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
        if (load.frames++ == 0 || !operation->allowActivation) {
            operation->progress = 0.9f;
            asyncLoads.push_back(load);
            continue;
        }
        Scenes::LoadNow(load.name, load.mode, nullptr);
        operation->progress = 1;
        operation->done = true;
    }
}

namespace Hooks {
void BeforeFirstScene(std::function<void()> hook) { Runtime::Get().firstSceneHooks.push_back(std::move(hook)); }
}  // namespace Hooks

}  // namespace engine
