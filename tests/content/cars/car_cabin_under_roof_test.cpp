// The cabin's seats stay under the roof and the rear window of every car: a head rest that stands through the shell
// shows from the chase camera as a dark bar over the rear glass, and reads as a roof one sees the seats through.

#include <gtest/gtest.h>

#include <cmath>

#include "content/cars/body_surface.h"
#include "content/cars/car_catalogue_entries.h"
#include "content/cars/car_geometry.h"

using namespace content;
using engine::Vec3;

namespace {

constexpr float kAboveBelt = 0.1f;   ///< metres: only what rises this far over the belt line can meet the roof
constexpr float kClearance = 0.03f;  ///< metres a seat keeps under the shell, past the shell's own thickness
constexpr int kSamplesAcross = 200;  ///< points across the body's top where the roof over a vertex is looked for

/// The height of the body's top (roof or glass) over `x` at `z`: the top's point nearest to `x` across.
float RoofOver(const BodySurface& surface, float x, float z) {
    float nearest = INFINITY, height = INFINITY;
    for (int i = 0; i <= kSamplesAcross; ++i) {
        Vec3 top = surface.Point(z, surface.TopS(float(i) / kSamplesAcross));
        if (std::abs(top.x - x) < nearest) {
            nearest = std::abs(top.x - x);
            height = top.y;
        }
    }
    return height;
}

}  // namespace

TEST(CarCabinUnderRoof, NoSeatOfAnyCarStandsThroughItsRoofOrRearWindow) {
    for (const CatalogueRecord& record : ShippedCatalogue().records) {
        CarGeometry car = GenerateCarGeometry(record.body);
        BodySurface surface(record.body);
        const CarPart* interior = car.Find("interiorHolder");
        ASSERT_NE(interior, nullptr) << record.id;
        float worst = -INFINITY;
        Vec3 worstPoint(0);
        for (Vec3 local : interior->mesh->positions) {
            Vec3 point = local + interior->origin;
            if (point.y < surface.BeltHeight(point.z) + kAboveBelt) continue;
            float through = point.y + kClearance - RoofOver(surface, point.x, point.z);
            if (through > worst) {
                worst = through;
                worstPoint = point;
            }
        }
        EXPECT_LE(worst, 0.0f) << "car " << record.id << " (" << record.body.name << "): a seat stands " << worst
                               << " m too high at x " << worstPoint.x << ", y " << worstPoint.y << ", z "
                               << worstPoint.z;
    }
}
