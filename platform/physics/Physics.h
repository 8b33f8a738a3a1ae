#pragma once
// platform/physics — mesh colliders and the queries the game asks of them.
//
//   MeshCollider   a mesh's triangles in world space, following the object's transform
//   RaycastHit     collider, point and distance of one hit
//   Physics        Raycast (first hit), RaycastAll, SphereCastAll, ordered by distance;
//                  equal distances put the collider drawn on top (later in the scene
//                  walk) first
//   Geometry       the triangle tests the queries are built from
#include "platform/physics/Geometry.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsQueries.h"
