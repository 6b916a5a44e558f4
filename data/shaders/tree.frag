// A tree's bark and leaves: the standard lit surface, tinted by the vertex colours.
#include "standard.frag"
