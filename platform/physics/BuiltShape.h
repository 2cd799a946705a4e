#pragma once
#include <memory>

class btCollisionShape;
class btTriangleMesh;

namespace bc {

// A Bullet shape and the triangle data it reads from, owned together.
struct BuiltShape {
    BuiltShape();
    BuiltShape(BuiltShape&&) noexcept;
    BuiltShape& operator=(BuiltShape&&) noexcept;
    ~BuiltShape();

    std::unique_ptr<btTriangleMesh> mesh;  // first in, last out: the shape reads it
    std::unique_ptr<btCollisionShape> shape;
    explicit operator bool() const { return shape != nullptr; }
    void reset();
};

}  // namespace bc
