/*
 * Declares a collider shaped as a circle around its offset, whose fixtures are remade through the
 * base class when the radius changes.
 */
#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    explicit CircleCollider2D(float radius = 0.5f);

    float Radius() const { return radius; }
    // Must be at least zero.
    void SetRadius(float value);

protected:
    void BuildShapes(const ShapeFrame& frame, ShapeList& out) const override;

private:
    float radius;
};

}  // namespace engine
