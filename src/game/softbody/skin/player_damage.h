#pragma once

/// How far the player's car dents, as the player set it in the save; 1 while no save is loaded.
float PlayerDamageMultiplier();
