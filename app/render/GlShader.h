#pragma once
#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace qv {

/// One linked GL program with its uniform locations looked up once.
class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    /// Compiles both stages behind the version line of the running context and the
    /// `defines` lines; false (with the compiler's words in `error`) when the driver
    /// refuses them.
    bool Build(const char* vertexBody, const char* fragmentBody, std::string& error, const std::string& defines = {});
    void Use() const { glUseProgram(m_program); }
    /// -1 when the program has no such uniform (the driver dropped it as unused).
    GLint Location(const char* name);
    GLuint program() const { return m_program; }

    /// GLSL ES 3.00 when the context is ES, else GLSL 3.30 core.
    static std::string VersionHeader();

private:
    GLuint m_program = 0;
    std::unordered_map<std::string, GLint> m_locations;
};

}  // namespace qv
