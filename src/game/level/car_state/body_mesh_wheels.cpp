// The car's wheels as the player chose them: a wheel set of the garage and one rim of it. Only the chosen rim stays
// in memory; the set itself is released as soon as its rim is taken. Camber and height tune how they stand.

#include <array>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/level/car_state/body_mesh.h"
#include "game/level/gadgets/tire_deformation.h"
#include "game/shell/catalogue/wheels_type_data.h"
#include "packages/drive/car_controller.h"
#include "packages/drive/car_wheel.h"

namespace {

template <class T>
std::shared_ptr<T> ItemOf(const std::vector<std::shared_ptr<T>>& items, int i) {
    if (i < 0 || i >= static_cast<int>(items.size())) return nullptr;
    return items[static_cast<size_t>(i)];
}

/// Item `i` of one list of the wheel set `set`, loaded for the purpose and released again.
template <class T>
std::shared_ptr<T> FromSet(int set, std::vector<std::shared_ptr<T>> WheelsTypeData::*items, int i) {
    std::string path = WheelsTypeData::Path(set);
    std::shared_ptr<WheelsTypeData> wheels = engine::Resources::Load<WheelsTypeData>(path);
    std::shared_ptr<T> item = wheels ? ItemOf((*wheels).*items, i) : nullptr;
    engine::Resources::Unload(path);
    return item;
}

/// The two wheels of an axle: front left and right for `n` 0, rear left and right otherwise.
std::array<drive::CarWheel*, 2> AxleOf(drive::CarController* car, int n) {
    std::array<drive::CarWheel*, 2> pair{};
    size_t first = n == 0 ? 0 : 2;
    for (size_t i = 0; i < 2; ++i)
        if (car && first + i < car->wheels.size()) pair[i] = car->wheels[first + i].Get();
    return pair;
}

}  // namespace

void bodyMesh::setCumber(int n, float value) {
    for (drive::CarWheel* wheel : AxleOf(car_.Get(), n))
        if (wheel) wheel->camber = value;
}

void bodyMesh::setHeight(int n, float value) {
    // Set before the wheels' soft nodes start, which take the mount's place as their rest.
    for (drive::CarWheel* wheel : AxleOf(car_.Get(), n)) {
        if (!wheel) continue;
        engine::Vec3 mount = wheel->Owner().LocalPosition();
        wheel->Owner().SetLocalPosition({mount.x, value, mount.z});
    }
}

void bodyMesh::setRubberType(int n) {
    tyreTypeN = n;
    loadTyresType();
}

void bodyMesh::loadTyresType() {
    std::string path = WheelsTypeData::Path(tyreTypeN);
    std::shared_ptr<WheelsTypeData> set = engine::Resources::Load<WheelsTypeData>(path);
    if (set && (rimsN < 0 || rimsN >= static_cast<int>(set->_rims.size()))) {
        engine::Log::Warning("[bodyMesh] Wheel set {} has no rim {}: the car wears its first", tyreTypeN, rimsN);
        rimsN = 0;
    }
    _rimsCacheTyreType = tyreTypeN;
    _cachedRimsLocalScale = set ? set->RimsLocalScale : engine::Vec3(1, 1, 1);
    _cachedRimMesh = set ? ItemOf(set->_rims, rimsN) : nullptr;
    _cachedRimAo = set ? ItemOf(set->_aoTexture, rimsN) : nullptr;
    _cachedRimIndex = _cachedRimMesh ? rimsN : -1;
    _cachedAoIndex = _cachedRimAo ? rimsN : -1;
    _cachedTyreMesh = set ? ItemOf(set->_rubbers, 0) : nullptr;
    _cachedTyreMaterial =
        set && !set->RubberMaterial.empty() ? engine::Resources::Load<engine::Material>(set->RubberMaterial) : nullptr;
    set.reset();
    // Only the chosen rim is worth keeping; the set's other rims are made again when asked for.
    engine::Resources::Unload(path);
}

std::shared_ptr<engine::Mesh> bodyMesh::GetRimMesh(int i) {
    if (i == _cachedRimIndex && _cachedRimMesh) return _cachedRimMesh;
    return FromSet(_rimsCacheTyreType, &WheelsTypeData::_rims, i);
}

std::shared_ptr<engine::Texture> bodyMesh::GetRimAo(int i) {
    if (i == _cachedAoIndex && _cachedRimAo) return _cachedRimAo;
    return FromSet(_rimsCacheTyreType, &WheelsTypeData::_aoTexture, i);
}

void bodyMesh::setRimsVisuals(int n) {
    rimsN = n;
    std::shared_ptr<engine::Mesh> rim = GetRimMesh(n);
    std::shared_ptr<engine::Texture> occlusion = GetRimAo(n);
    engine::Vec3 scale = _cachedRimsLocalScale * rimsFit;
    for (const auto* list : {&rimsVisuals, &separateRims})
        for (const auto& visual : *list) {
            engine::MeshRenderer* drawn = visual.Get();
            if (!drawn) continue;
            drawn->mesh = rim;  // none when the set has no such rim: the wheel shows its tyre and hub alone
            drawn->Owner().SetLocalScale(scale);
        }
    if (rimsMat) {
        rimsMat->SetTexture("_MainTex", occlusion);
        rimsMat->SetTexture("_OcclusionMap", occlusion);
    }
}

namespace {

/// `tyre` stretched by `fit` along its axes, made at one size for a car of another.
std::shared_ptr<engine::Mesh> FittedTyre(const engine::Mesh& tyre, engine::Vec3 fit) {
    auto fitted = std::make_shared<engine::Mesh>(tyre);
    for (engine::Vec3& p : fitted->positions) p *= fit;
    for (engine::Vec3& n : fitted->normals) n = glm::normalize(n / fit);
    fitted->MarkChanged();
    return fitted;
}

}  // namespace

void bodyMesh::setTyreVisuals() {
    drive::CarController* car = car_.Get();
    if (!car || !_cachedTyreMesh) return;
    std::shared_ptr<engine::Mesh> tyre = FittedTyre(*_cachedTyreMesh, rimsFit);
    // The set's rubber on a copy of the car's own, so that dirt and rain still reach the tyres through `rubberMat`.
    std::shared_ptr<engine::Material> built = rubberMat;
    auto rubber = std::make_shared<engine::Material>(built ? *built : engine::Material("standard"));
    if (const engine::Material* chosen = _cachedTyreMaterial.get()) {
        rubber->SetColor("_Color", chosen->GetColor("_Color"));
        rubber->SetTexture("_MainTex", chosen->GetTexture("_MainTex"));
        rubber->SetFloat("_Glossiness", chosen->GetFloat("_Glossiness"));
    }
    auto dress = [&](engine::MeshRenderer* drawn) {
        if (!drawn) return;
        drawn->mesh = tyre;
        for (auto& material : drawn->materials)
            if (material == built) material = rubber;
    };
    for (const auto& wheel : car->wheels) {
        drive::CarWheel* mounted = wheel.Get();
        engine::Object* piece = mounted && mounted->visual ? mounted->visual->Find("Tire/rubber") : nullptr;
        dress(piece ? piece->Get<engine::MeshRenderer>() : nullptr);
    }
    // A wheel a crash tears off flies away on the tyre the player chose, not the one the car was built with.
    for (const auto& free : separateTyres) dress(free.Get());
    rubberMat = rubber;
}

void bodyMesh::loadSoftTires() {
    drive::CarController* car = car_.Get();
    if (!car) return;
    for (size_t i = 0; i < softTires.size() && i < car->wheels.size(); ++i) {
        drive::CarWheel* wheel = car->wheels[i].Get();
        engine::Object* rubber = wheel && wheel->visual ? wheel->visual->Find("Tire/rubber") : nullptr;
        engine::MeshRenderer* shown = rubber ? rubber->Get<engine::MeshRenderer>() : nullptr;
        if (!shown || !shown->mesh || !rubber->Parent()) continue;
        const engine::Object& tire = *rubber->Parent();
        engine::Object* made = engine::Instantiate(kSoftTyrePath + std::to_string(tyreTypeN), tire.Parent());
        if (!made) return;  // the set has no soft tyre, which is logged: the car keeps its plain ones
        made->SetLocalPose(tire.LocalPosition(), tire.LocalRotation());
        made->SetLocalScale(tire.LocalScale());
        TireDeformation* soft = made->GetInChildren<TireDeformation>();
        engine::MeshRenderer* drawn = soft ? soft->rubberRend.Get() : nullptr;
        if (!drawn) continue;
        // The set's tyre is made at one size: the soft one takes this car's own tyre, a copy of its own to squash,
        // and the car's shared rubber, so dirt and rain stay one material write.
        drawn->mesh = std::make_shared<engine::Mesh>(*shown->mesh);
        drawn->materials = shown->materials;
        // Four meshes of their own cannot be drawn as one batch as the plain tyres were; the car's shadow
        // covers the ground under them anyway, so they cast none and cost the shadow pass nothing.
        drawn->castShadows = false;
        soft->m_vehicleWheel = *wheel;
        shown->SetEnabled(false);
        softTires[i] = *soft;
    }
}
