// The cabin's room of every car, which no panel may come into, holds the seats and is empty of panels at rest: a
// panel found in it after a crash has been drawn through the shell.

#include <gtest/gtest.h>

#include "content/cars/car_catalogue_entries.h"
#include "content/cars/car_geometry.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_triangles.h"
#include "game/softbody/skin/trim_boxes.h"

using namespace content;
using engine::Vec3;

TEST(CarCabinRoom, EveryCarsRoomHoldsTheSeatsAndNoPanelAtRest) {
    for (const CatalogueRecord& record : ShippedCatalogue().records) {
        const CarGeometry car = GenerateCarGeometry(record.body);
        ASSERT_TRUE(car.cabinRoom) << record.id;
        TrimBoxes room;
        room.Build(car.cabinRoom->positions, engine::AllTriangles(*car.cabinRoom));
        ASSERT_GE(room.Boxes().size(), 1u) << record.id;
        const std::vector<TrimBoxes::Shape> shapes = room.Shapes(car.cabinRoom->positions);
        auto depth = [&](Vec3 point) {
            float deepest = 0;
            for (const TrimBoxes::Shape& shape : shapes) deepest = std::max(deepest, DepthInside(shape, point));
            return deepest;
        };
        for (const CarPart& part : car.parts) {
            if (part.net.NodeCount() == 0 || part.name == "glass") continue;
            int in = 0;
            Vec3 deepest(0);
            for (const Vec3& local : part.mesh->positions)
                if (depth(local + part.origin) > 0) ++in, deepest = local + part.origin;
            EXPECT_EQ(in, 0) << "car " << record.id << " (" << record.body.name << "): vertices of its " << part.name
                             << " in the room, one at " << deepest.x << ", " << deepest.y << ", " << deepest.z;
        }
        // Just under the seat cushions' tops, and the pedals' faces.
        const CarCabin cabin = CabinOf(record.body);
        EXPECT_GT(depth(cabin.driverSeat - Vec3(0, 0.05f, 0)), 0) << "car " << record.id << ": the driver's seat";
        EXPECT_GT(depth(cabin.passengerSeat - Vec3(0, 0.05f, 0)), 0) << "car " << record.id << ": the other seat";
        EXPECT_GT(depth(cabin.pedals), 0) << "car " << record.id << ": the footwell";
    }
}
