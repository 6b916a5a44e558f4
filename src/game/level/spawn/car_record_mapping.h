#pragma once

#include "packages/drive/car_settings.h"

struct CarData;

/// The catalogue record's driving figures laid over the sheet a car template was built with. A record with
/// `useDefData` keeps the template's figures; one with no `forwardGrip` keeps the template's tyres and springs;
/// a figure the record leaves at 0 keeps the template's. Six-wheel drive (5) keeps the template's driven wheels.
drive::CarSettings ApplyCarRecord(const CarData& record, drive::CarSettings sheet);
