#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace engine {
class Image;
class Object;
class Text;
class Texture;
}  // namespace engine

struct CarData;

/// The showroom's data sheet of the selected car.
class CarInfoView : public engine::Component {
public:
    engine::Ref<engine::Image> carImg;
    engine::Ref<engine::Image> flagImg;
    engine::Ref<engine::Object> pictureLoading;  ///< turns over the picture while it is a stand-in
    engine::Ref<engine::Text> brandName, nameYear, PP, displacement, maxPower, maxTorque, length, width, height, weight,
        driveTrain, aspiration;

    void UpdateInfo(const CarData& carData, std::shared_ptr<engine::Texture> picture);
    void ShowLoading(bool shown);
};
