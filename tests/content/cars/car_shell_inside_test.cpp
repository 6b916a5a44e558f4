// The body shell is a single sheet that the driver sits inside: its paint, trim and glass must be drawn from behind
// too, or the pillars beside the windscreen and the roof show the road and the sky through them from the seat.

#include <gtest/gtest.h>

#include "content/cars/car_description.h"
#include "content/cars/car_geometry.h"
#include "content/cars/car_materials.h"
#include "engine/render/material.h"

TEST(CarShellInside, EverySheetOfTheShellIsDrawnFromInsideToo) {
    content::CarMaterials materials = content::MakeCarMaterials(content::CarDescription{});
    for (int surface : {content::PaintSurface, content::TrimSurface, content::GlassSurface}) {
        ASSERT_LT(static_cast<size_t>(surface), materials.list.size());
        EXPECT_EQ(materials.list[static_cast<size_t>(surface)]->cull, engine::Material::Cull::None)
            << materials.list[static_cast<size_t>(surface)]->name;
        EXPECT_EQ(materials.windscreen[static_cast<size_t>(surface)]->cull, engine::Material::Cull::None)
            << materials.windscreen[static_cast<size_t>(surface)]->name << " of the windscreen's set";
    }
}
