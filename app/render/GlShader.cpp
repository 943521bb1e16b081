/*
 * Builds a GL program from two shader bodies and remembers its uniform locations by name. Build
 * compiles each stage, links them and leaves m_program at 0 if a first build fails. Building,
 * looking up locations and destroying the object all need the GL context to be current.
 */
#include "app/render/GlShader.h"

namespace qv {
namespace {

// Returns 0 on failure, after deleting the shader, so the caller has nothing to clean up for that
// stage. Logs longer than 2047 characters are cut.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlShader::~GlShader() {
    if (m_program) glDeleteProgram(m_program);
}

std::string GlShader::VersionHeader() {
    if (!epoxy_is_desktop_gl()) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return "#version 330 core\n";
}

bool GlShader::Build(const char* vertexBody, const char* fragmentBody, std::string& error, const std::string& defines) {
    // GLSL wants the version line before anything else, so the defines follow it.
    const std::string header = VersionHeader() + defines;
    const GLuint vs = Compile(GL_VERTEX_SHADER, header + vertexBody, error);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragmentBody, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vs);
    glAttachShader(m_program, fs);
    glLinkProgram(m_program);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(m_program, sizeof(log), nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(m_program);
        m_program = 0;
        return false;
    }
    return true;
}

GLint GlShader::Location(const char* name) {
    auto it = m_locations.find(name);
    if (it != m_locations.end()) return it->second;
    const GLint location = glGetUniformLocation(m_program, name);
    // A result of -1 is stored too, so a missing uniform is asked of the driver just once.
    m_locations.emplace(name, location);
    return location;
}

}  // namespace qv
