/*
 * Pure arithmetic on the settings and motion passed in: no state is kept, so the functions can be
 * called in any order.
 */
#include "packages/drive/suspension.h"

#include <algorithm>

namespace drive {

float SpringForce(const SuspensionSettings& suspension, float compression) {
    return suspension.spring * std::max(0.0f, compression);
}

namespace {
// The fast stage starts from the force reached at the division, so there is no jump between them:
// slow 3000, fast 1000 and division 0.1 at speed 0.3 give 300 + 200 = 500.
float TwoStage(float speed, float slow, float fast, float division) {
    if (speed <= division) return slow * speed;
    return slow * division + fast * (speed - division);
}
}  // namespace

float DamperForce(const SuspensionSettings& suspension, float compressionSpeed) {
    if (compressionSpeed >= 0)
        return suspension.bumpRate *
               TwoStage(compressionSpeed, suspension.slowBump, suspension.fastBump, suspension.bumpDivisionVelocity);
    return -suspension.reboundRate * TwoStage(-compressionSpeed, suspension.slowRebound, suspension.fastRebound,
                                              suspension.reboundDivisionVelocity);
}

float AntiRollForce(float stiffness, float leftCompression, float rightCompression) {
    return stiffness * (leftCompression - rightCompression);
}

}  // namespace drive
