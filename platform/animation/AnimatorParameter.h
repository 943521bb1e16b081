#pragma once
#include <string>

namespace qv {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

/// A parameter declared on a controller asset, with the value every animator starts from.
struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

/// One animator's live value of a parameter (triggers use boolValue).
struct AnimatorParameterValue {
    float floatValue = 0.0f;
    /// Carried between damped SetFloat calls; a plain SetFloat stops the spring.
    float dampVelocity = 0.0f;
    int intValue = 0;
    bool boolValue = false;
};

inline const char* ParameterTypeName(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float: return "float";
        case AnimatorControllerParameterType::Int: return "int";
        case AnimatorControllerParameterType::Bool: return "bool";
        case AnimatorControllerParameterType::Trigger: return "trigger";
    }
    return "parameter";
}

}  // namespace qv
