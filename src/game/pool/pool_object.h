#pragma once

/// A component of a pooled copy that wants to hear each time the pool hands the copy out, after the copy has been
/// switched on and placed.
class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    virtual void OnObjectSpawn() = 0;
};
