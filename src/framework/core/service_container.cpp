/*
 * Makes one persistent object and one canvas beneath it on demand, and parents template copies to
 * them. Both are checked again at each request, so a lost one is replaced.
 */
#include "framework/core/service_container.h"

#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas.h"
#include "framework/ui/canvas_constructor.h"

namespace framework::ServiceContainer {

static engine::Ref<engine::Object> container;

engine::Object& gameObject() {
    // An object already being destroyed counts as gone, so nothing new is attached to it.
    if (!container || container->Destroying()) {
        engine::Object& made = engine::NewObject(std::string(kName));
        engine::KeepAcrossScenes(made);
        container = &made;
    }
    return *container;
}

static engine::Ref<engine::RectTransform> canvas_container;

engine::RectTransform& canvas() {
    engine::Object& holder = gameObject();
    // The parent check also replaces a canvas that no longer hangs under the present container.
    if (!canvas_container || canvas_container->Owner().Destroying() || canvas_container->Owner().Parent() != &holder) {
        engine::RectTransform& made = CanvasConstructor::CreateCanvas(std::string(kCanvasName), kCanvasOrder);
        made.Owner().SetParent(&holder, false);
        canvas_container = made;
    }
    return *canvas_container;
}

engine::Object* Instantiate(std::string_view path) { return engine::Instantiate(path, &gameObject()); }

engine::Object* InstantiateUI(std::string_view path, bool first) {
    engine::Object* copy = engine::Instantiate(path, &canvas().Owner());
    // The copy may be null when the template is missing, hence the test before moving it.
    if (copy && first) copy->SetSiblingIndex(0);
    return copy;
}

void Destroy(engine::Object& object, float delay) {
    // Compares with the held reference instead of calling gameObject(), which could make a
    // container just to refuse its destruction.
    if (container && &object == container.Get()) {
        engine::Log::Error("It is impossible to destroy a service container!");
        return;
    }
    engine::Destroy(object, delay);
}

}  // namespace framework::ServiceContainer
