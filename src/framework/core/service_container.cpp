#include "framework/core/service_container.h"

#include "engine/core/log.h"
#include "engine/scene/resources.h"

namespace framework::ServiceContainer {

static engine::Ref<engine::Object> container;

engine::Object& GameObject() {
    if (!container || container->Destroying()) {
        engine::Object& made = engine::NewObject(std::string(kName));
        engine::KeepAcrossScenes(made);
        container = &made;
    }
    return *container;
}

engine::Object* Instantiate(std::string_view path) { return engine::Instantiate(path, &GameObject()); }

void Destroy(engine::Object& object, float delay) {
    if (container && &object == container.Get()) {
        engine::Log::Error("It is impossible to destroy a service container!");
        return;
    }
    engine::Destroy(object, delay);
}

}  // namespace framework::ServiceContainer
