/*
 * Counts open brackets outside strings in one pass, so that text too deep for a recursive parser
 * can be refused beforehand.
 */
#include "engine/storage/json_depth.h"

namespace engine {

bool NestsDeeperThan(std::string_view json, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < json.size(); ++i) {
        char c = json[i];
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character, a quote too
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket at depth 0 is ignored; a negative depth would hide later
            // nesting.
            --depth;
        }
    }
    return false;
}

}  // namespace engine
