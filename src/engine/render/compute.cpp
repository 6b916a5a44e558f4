/*
 * Runs a compute shader on storage buffers that are addressed by block name. Load links the
 * program, SetBuffer creates the buffers, Dispatch binds them and starts the work, and Read copies
 * results back. The GL calls on the program and its buffers are guarded by Current, which compares
 * the context generation stored at Load with the present one, so names from a released context are
 * not used.
 */
#include "engine/render/compute.h"

#include <GLES3/gl31.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/gpu_resources.h"
#include "engine/render/renderer.h"

namespace engine {

bool ComputeKernel::Available() {
    // Asked first, because the version queries below need a context.
    if (!Renderer::Started()) return false;
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Version 3.1 gives 3 * 10 + 1 = 31 and passes; 3.0 gives 30 and does not.
    return major * 10 + minor >= 31;
}

bool ComputeKernel::Current() const { return program_ != 0 && generation_ == gpu::ContextGeneration(); }

bool ComputeKernel::Loaded() const { return Current(); }

bool ComputeKernel::Load(const std::string& name, std::string* error) {
    // Even a failed Load drops the former program, buffers and cached locations, so buffers must
    // be set again after each Load.
    Release();
    if (!Available()) {
        if (error) *error = "no OpenGL ES 3.1 context";
        return false;
    }
    std::string log;
    program_ = gpu::LinkCompute(name, log);
    generation_ = gpu::ContextGeneration();
    if (!program_ && error) *error = log;
    return program_ != 0;
}

bool ComputeKernel::SetBuffer(const std::string& block, const void* data, size_t bytes) {
    if (!Current()) return false;
    GLuint index = glGetProgramResourceIndex(program_, GL_SHADER_STORAGE_BLOCK, block.c_str());
    if (index == GL_INVALID_INDEX) return false;
    // Looked up after the block check, so an unknown name leaves no entry behind. A known block
    // keeps its GL name and gets new storage.
    Buffer& buffer = buffers_[block];
    if (!buffer.id) glGenBuffers(1, &buffer.id);
    const GLenum property = GL_BUFFER_BINDING;
    GLint binding = 0;
    glGetProgramResourceiv(program_, GL_SHADER_STORAGE_BLOCK, index, 1, &property, 1, nullptr, &binding);
    buffer.binding = static_cast<unsigned>(binding);
    // Write and Read are bounded by the size asked for, not the padded one: SetBuffer with 0 bytes
    // allocates 4, yet a Write of 4 is refused.
    buffer.bytes = bytes;
    // A buffer of no bytes is not one the driver binds: an empty list keeps one word.
    std::vector<uint8_t> zeros;
    if (!data) zeros.assign(std::max<size_t>(bytes, 4), 0);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, buffer.id);
    glBufferData(GL_SHADER_STORAGE_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(bytes, 4)),
                 data && bytes ? data : zeros.data(), GL_DYNAMIC_DRAW);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
    return true;
}

bool ComputeKernel::Write(const std::string& block, const void* data, size_t bytes) {
    auto found = buffers_.find(block);
    if (!Current() || found == buffers_.end() || bytes > found->second.bytes) return false;
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, found->second.id);
    glBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
    return true;
}

bool ComputeKernel::Read(const std::string& block, void* into, size_t bytes) {
    auto found = buffers_.find(block);
    if (!Current() || found == buffers_.end() || bytes > found->second.bytes) return false;
    // Makes the shader's writes visible to the mapping below; without it the copy could hold older
    // contents.
    glMemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, found->second.id);
    const void* mapped = glMapBufferRange(GL_SHADER_STORAGE_BUFFER, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT);
    if (mapped) std::memcpy(into, mapped, bytes);
    glUnmapBuffer(GL_SHADER_STORAGE_BUFFER);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
    return mapped != nullptr;
}

// Caches -1 for unknown uniforms too, and GL ignores a value set at -1. Callers check Current
// first, since the lookup needs a live program.
int ComputeKernel::Location(const std::string& uniform) {
    auto found = uniforms_.find(uniform);
    if (found != uniforms_.end()) return found->second;
    int location = glGetUniformLocation(program_, uniform.c_str());
    uniforms_.emplace(uniform, location);
    return location;
}

void ComputeKernel::SetFloat(const std::string& uniform, float value) {
    if (Current()) glProgramUniform1f(program_, Location(uniform), value);
}

void ComputeKernel::SetInt(const std::string& uniform, int value) {
    if (Current()) glProgramUniform1i(program_, Location(uniform), value);
}

void ComputeKernel::SetVec4(const std::string& uniform, Vec4 value) {
    if (Current()) glProgramUniform4f(program_, Location(uniform), value.x, value.y, value.z, value.w);
}

void ComputeKernel::Dispatch(int groups) {
    if (!Current() || groups <= 0) return;
    glUseProgram(program_);
    // Binding points belong to the context, not the program, so another kernel may have taken them
    // since the last dispatch.
    for (const auto& [name, buffer] : buffers_) glBindBufferBase(GL_SHADER_STORAGE_BUFFER, buffer.binding, buffer.id);
    glDispatchCompute(static_cast<GLuint>(groups), 1, 1);
    glUseProgram(0);
}

void ComputeKernel::Release() {
    // After a generation change the old numbers may name other objects, so they are forgotten
    // without being deleted.
    if (Current()) {
        for (auto& [name, buffer] : buffers_) glDeleteBuffers(1, &buffer.id);
        glDeleteProgram(program_);
    }
    buffers_.clear();
    uniforms_.clear();
    program_ = 0;
}

}  // namespace engine
