#pragma once

#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class Material;
class Mesh;
class Object;
class ParticleEmitter;
}  // namespace engine

namespace drive {

class CarWheel;

/// Black rubber laid on the ground where the car's tyres slide, and smoke where the ground makes them smoke. Goes on
/// the car's root; the marks live in the world, in one mesh of a fixed number of segments that are reused oldest
/// first, so a long drift costs nothing more than a short one.
class SkidMarks : public engine::Component {
public:
    int maxSegments = 2000;
    float minSkid = 0.3f;         ///< how hard a tyre must slide before it marks
    float segmentLength = 0.25f;  ///< metres of travel between the points of a mark
    float lift = 0.012f;          ///< metres above the ground, against flicker
    float darkest = 0.85f;        ///< opacity of a mark at a full slide
    float smokeRate = 90;         ///< puffs a second per wheel at full smoke

    /// Lifts every mark (a new map, a cleaned road).
    void Clear();
    int SegmentsLaid() const { return laid_; }

private:
    struct Trail {
        bool open = false;
        engine::Vec3 left{0}, right{0}, point{0};
        float alpha = 0;
    };

    void OnStart() override;
    void OnLateFrame() override;
    void OnDestroy() override;

    void AddSegment(const Trail& from, engine::Vec3 left, engine::Vec3 right, float alpha, engine::Vec3 colour);

    std::vector<engine::Ref<CarWheel>> wheels_;
    std::vector<Trail> trails_;
    std::vector<engine::Ref<engine::ParticleEmitter>> smoke_;
    engine::Ref<engine::Object> marks_;
    std::shared_ptr<engine::Mesh> mesh_;
    float tyreWidth_ = 0.225f;  ///< metres, the car's tyres
    int next_ = 0;
    int laid_ = 0;
};

}  // namespace drive
