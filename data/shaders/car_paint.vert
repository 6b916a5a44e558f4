#include "mesh.vert"
