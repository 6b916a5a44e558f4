#include "game/hud/ui/ui_helpers.h"

#include <algorithm>

#include "engine/math/random.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/ui/widgets.h"

void LayoutParentActiveByChildren::OnLateFrame() {
    engine::Object* parent = _parentToToggle.Get();
    if (!parent) return;
    const auto& children = parent->Children();
    bool anyShown =
        std::any_of(children.begin(), children.end(), [](engine::Object* child) { return child->ActiveSelf(); });
    if (parent->ActiveSelf() != anyShown) parent->SetActive(anyShown);
}

void uiLinePoses::OnFrame() {
    engine::PolyLine* line = rend.Get();
    engine::Object *from = tr1.Get(), *to = tr2.Get();
    if (!line || !from || !to) return;
    line->points.resize(2);
    line->points[0] = engine::Vec2(from->LocalPosition());
    line->points[1] = engine::Vec2(to->LocalPosition());
}

void FitImageNativeSize::OnStart() {
    if (!_image) _image = Owner().Get<engine::Image>();
    if (!_rectTransform) _rectTransform = Owner().Get<engine::RectTransform>();
    if (engine::RectTransform* box = _fitBy.Get()) {
        engine::Vec2 size = box->Area().Size();
        if (size.x <= 0 || size.y <= 0) size = box->sizeDelta;  // not laid out yet
        Fit(size.x, size.y);
    }
}

void FitImageNativeSize::Fit(float maxX, float maxY) {
    engine::Image* image = _image.Get();
    engine::RectTransform* rect = _rectTransform.Get();
    if (!image || !rect || !image->texture) return;
    const engine::Vec2 native{static_cast<float>(image->texture->Width()),
                              static_cast<float>(image->texture->Height())};
    if (native.x <= 0 || native.y <= 0) return;  // nothing to take proportions from
    float factor =
        _useMinMax ? std::min(maxX / native.x, maxY / native.y) : _scaleToSize / std::max(native.x, native.y);
    rect->sizeDelta = native * factor;
}

void RandomImage::OnCreate() {
    if (!img || loadImages.empty()) return;
    img->texture = loadImages[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(loadImages.size())))];
}

void dontDestroyOnLoad::OnCreate() { engine::KeepAcrossScenes(Owner()); }
