// Compiled with the engine's include root this must fail: the engine may not see the layers above it.
#include "content/content.h"

void Touch() { content::RegisterAll(); }
