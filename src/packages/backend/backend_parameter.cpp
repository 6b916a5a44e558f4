/*
 * Builds parameters that hold one typed value each. Every factory fills just the optional of its
 * type and leaves the others empty; Secret is a text with a mark that Recorded acts on.
 */
#include "packages/backend/backend_parameter.h"

namespace backend {

BackendParameter BackendParameter::Text(std::string name, std::string value) {
    BackendParameter parameter{std::move(name)};
    parameter.text = std::move(value);
    return parameter;
}
BackendParameter BackendParameter::Integer(std::string name, int64_t value) {
    BackendParameter parameter{std::move(name)};
    parameter.integer = value;
    return parameter;
}
BackendParameter BackendParameter::Number(std::string name, double value) {
    BackendParameter parameter{std::move(name)};
    parameter.number = value;
    return parameter;
}
BackendParameter BackendParameter::Flag(std::string name, bool value) {
    BackendParameter parameter{std::move(name)};
    parameter.flag = value;
    return parameter;
}

BackendParameter BackendParameter::Secret(std::string name, std::string value) {
    BackendParameter parameter = Text(std::move(name), std::move(value));
    parameter.secret = true;
    return parameter;
}

BackendParameter BackendParameter::Recorded() const {
    if (!secret) return *this;
    // A secret with a text of 3 characters becomes the flag true, an empty one false. The new flag
    // is not marked secret, so recording it again changes nothing.
    return Flag(name, text && !text->empty());
}

}  // namespace backend
