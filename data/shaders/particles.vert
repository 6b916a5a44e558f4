#include "billboard.vert"
