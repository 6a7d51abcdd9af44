// The plain Bullet world the "BareBullet" baselines step, and the bench terrain as a Bullet
// heightfield, so both baselines stand on what the Prowl runs stand on.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "bench_terrain.hpp"

namespace prowl::bench_terrain {

struct BareBulletWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

// `heights` (from Heights()) must outlive the shape. Bullet centres a heightfield between its
// lowest and highest sample: its body stands at `centreY`.
inline std::unique_ptr<btHeightfieldTerrainShape> HeightfieldShape(std::vector<float>& heights, float& centreY) {
    auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    auto shape = std::make_unique<btHeightfieldTerrainShape>(kResolution, kResolution, heights.data(), *lo, *hi, 1,
                                                             false);
    const float cell = kSize / float(kResolution - 1);
    shape->setLocalScaling(btVector3(cell, 1.f, cell));
    centreY = (*lo + *hi) / 2;
    return shape;
}

}  // namespace prowl::bench_terrain
