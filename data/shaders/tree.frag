// A tree's bark and leaves: the standard lit surface, tinted by the vertex colours. What stands right at the eye
// thins out to nothing, so a camera that a crash leaves in a crown shows the car, not a wall of leaves.
#define NEAR_EYE_FADE vec2(1.2, 3.0)  // metres from the eye: gone, whole
#include "standard.frag"
