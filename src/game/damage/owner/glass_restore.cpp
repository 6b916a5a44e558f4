/*
 * Passes the repair's glass step on to the damage owner, or does nothing without one.
 */
#include "game/damage/owner/glass_restore.h"

#include "game/damage/owner/deformation_test.h"

void GlassRestore::repair() {
    if (deformationTest* glass = owner.Get()) glass->glasRestore();
}
