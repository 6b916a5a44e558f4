#pragma once

#include <string_view>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "framework/core/catched_exception.h"
#include "framework/core/service_container.h"

namespace framework {

/// A framework service of which one instance lives, on the service container. A second instance of the same
/// class, wherever it is added, removes itself at creation.
template <class T>
class AgentObject : public engine::Component {
public:
    /// The live instance, or nullptr.
    static T* Instance() { return agent.Get(); }
    /// Makes the instance on the service container when there is none.
    static T& CheckAgent() {
        if (!agent) ServiceContainer::AddComponent<T>();
        return *agent;
    }
    /// Makes the instance from the template at `path` when there is none; false (with a warning) without one.
    static bool CheckAgent(std::string_view path) {
        if (agent) return true;
        if (!TemplateFound(path)) return false;
        ServiceContainer::Instantiate(path);
        return static_cast<bool>(agent);
    }
    /// The same on the services' canvas; with `first` beneath its other windows.
    static bool CheckUIAgent(std::string_view path, bool first) {
        if (agent) return true;
        if (!TemplateFound(path)) return false;
        ServiceContainer::InstantiateUI(path, first);
        return static_cast<bool>(agent);
    }

protected:
    void OnCreate() override {
        if (agent && agent.Get() != this) {
            engine::Destroy(*this);
            return;
        }
        agent = static_cast<T*>(this);
    }
    void OnDestroy() override {
        if (agent.Get() == this) agent = nullptr;
    }
    /// Lets the live instance go on without being the agent, so that a new one can take its place (a message box
    /// drawn over an older one).
    static void ForgetAgent() { agent = nullptr; }
    /// Makes `instance` the agent again.
    static void BecomeAgent(T& instance) { agent = &instance; }

private:
    static bool TemplateFound(std::string_view path) {
        if (engine::Resources::FindTemplate(path)) return true;
        engine::Log::Warning("{}: Prefab not found to path {}", ReadableTypeName(typeid(T)), path);
        return false;
    }

    static inline engine::Ref<T> agent;
};

}  // namespace framework
