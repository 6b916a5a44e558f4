#include "game/damage/owner/deformation_test.h"

#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "game/level/gameplay_manager.h"

static constexpr float kRestoredSpecular = 0.6f;
static constexpr float kFrontGlossiness = 0.97f;  ///< the windscreen's smoothness when whole

void deformationTest::OnCreate() {
    if (!gameplayManager::SwitchOnlyWhereDriven(*this)) return;
    if (main) instance = this;
}

void deformationTest::OnStart() {
    if (instance == this) JoinRepair();
}

void deformationTest::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void deformationTest::setGlassMat(std::shared_ptr<engine::Material> material) {
    glassMaterial = std::move(material);
    if (glassMaterial) glassTransparentOriginal = glassMaterial->GetFloat("_Transprnt", 1);
}

void deformationTest::setFrontGlassMat(std::shared_ptr<engine::Material> material) {
    glassFrontMaterial = std::move(material);
}

void deformationTest::destructGlass() {
    if (!glassDestructed && glassMaterial) glassMaterial->SetFloat("_CrackVal", 1);
}

void deformationTest::destructFrontGlass() {
    if (!glassFrontDestructed && glassFrontMaterial) glassFrontMaterial->SetFloat("_CrackVal", 1);
}

void deformationTest::glassDestruct() {
    if (!glassParticles || !glassMaterial) return;
    glassMaterial->SetFloat("_Transprnt", 0);
    glassMaterial->SetFloat("_RefIntensity", 0);
}

void deformationTest::CrashGlass() {
    glassDestructed = true;
    if (!glassMaterial) return;
    glassMaterial->SetFloat("_Specular", 0);
    glassMaterial->SetFloat("_Glossiness", 0);
    glassMaterial->SetFloat("_CrackVal", 0);
}

void deformationTest::CrashFrontGlass() {
    glassFrontDestructed = true;
    if (!glassFrontMaterial) return;
    glassFrontMaterial->SetFloat("_Specular", 0);
    glassFrontMaterial->SetFloat("_Glossiness", 0);
    glassFrontMaterial->SetFloat("_CrackVal", 0);
}

void deformationTest::CrashAllGlass() {
    CrashFrontGlass();
    CrashGlass();
    if (engine::Object* shards = glassParticles.Get()) shards->SetActive(true);
}

void deformationTest::glasRestore() {
    if (engine::Object* shards = glassParticles.Get()) shards->SetActive(false);
    if (glassMaterial) {
        glassMaterial->SetFloat("_Transprnt", glassTransparentOriginal);
        glassMaterial->SetFloat("_Specular", kRestoredSpecular);
        glassMaterial->SetFloat("_RefIntensity", 1);
        glassMaterial->SetFloat("_CrackVal", 0);
        glassMaterial->SetFloat("_Glossiness", 1);
    }
    if (glassFrontMaterial) {
        glassFrontMaterial->SetFloat("_Specular", kRestoredSpecular);
        glassFrontMaterial->SetFloat("_RefIntensity", 1);
        glassFrontMaterial->SetFloat("_CrackVal", 0);
        glassFrontMaterial->SetFloat("_Glossiness", kFrontGlossiness);
    }
    glassDestructed = glassFrontDestructed = false;
}
