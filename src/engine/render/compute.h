#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/math/vector.h"

namespace engine {

/// A compute kernel (data/shaders/<name>.comp, local size set in the file) with its storage buffers, found by the
/// names of the shader's buffer blocks, on the renderer's context: nothing runs until the renderer has started.
/// Every read waits for the kernels dispatched before it.
class ComputeKernel {
public:
    ComputeKernel() = default;
    ComputeKernel(const ComputeKernel&) = delete;
    ComputeKernel& operator=(const ComputeKernel&) = delete;
    ~ComputeKernel() { Release(); }

    /// Whether kernels can run now: the renderer has a context of OpenGL ES 3.1 or later.
    static bool Available();

    /// Builds the kernel; false, with the reason in `error`, when there is no context or it does not build.
    bool Load(const std::string& name, std::string* error = nullptr);
    bool Loaded() const;
    /// (Re)makes the buffer of block `block` with `bytes` bytes, from `data` or zeroed when `data` is null.
    /// False when the kernel has no such block.
    bool SetBuffer(const std::string& block, const void* data, size_t bytes);
    /// Overwrites the start of a buffer made by `SetBuffer`.
    bool Write(const std::string& block, const void* data, size_t bytes);
    /// Copies the start of a buffer back, after every kernel dispatched before.
    bool Read(const std::string& block, void* into, size_t bytes);
    void SetFloat(const std::string& uniform, float value);
    void SetInt(const std::string& uniform, int value);
    void SetVec4(const std::string& uniform, Vec4 value);
    /// Runs the kernel over `groups` work groups along x.
    void Dispatch(int groups);
    /// Deletes the kernel and its buffers.
    void Release();

private:
    struct Buffer {
        unsigned id = 0;
        unsigned binding = 0;
        size_t bytes = 0;
    };
    int Location(const std::string& uniform);
    bool Current() const;

    unsigned program_ = 0;
    uint64_t generation_ = 0;  ///< of the context the names were made in
    std::unordered_map<std::string, Buffer> buffers_;
    std::unordered_map<std::string, int> uniforms_;
};

}  // namespace engine
