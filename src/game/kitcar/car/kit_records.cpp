#include "game/kitcar/car/kit_records.h"

bool GroundMaterial::Matches(const std::string& contactMaterial) const {
    // Every name contains the empty one: a ground without a material name stands for none.
    return !PhysicMaterial.name.empty() && contactMaterial.find(PhysicMaterial.name) != std::string::npos;
}

int TireParticleSytem::GetTotalDensity() const {
    int total = 0;
    for (const GrundMaterialDataForTireVFX& data : dustDatas) total += data.materialDensity;
    return total;
}

void TireParticleSytem::InitializeTireDustVfxs() {
    vfxs.clear();
    dustDatas.clear();
}
