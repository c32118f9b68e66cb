// Collider geometry becomes Box2D shapes that Box2D accepts (its asserts are on here): slivers and
// malformed outlines are left out and counted, concave outlines are split into convex pieces.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "engine/physics/shapes.h"

namespace engine {
namespace {

// At density 1 the mass is the summed area of the pieces. Overlaps count twice, as where a
// polyline's circles lie over its boxes, so for those it serves to compare two lists and not to
// measure the outline. Box2D gives edges no mass.
float massOf(const ShapeList& list) {
  float mass = 0;
  for (const Shape& shape : list.shapes) {
    b2MassData data;
    shapeOf(shape).ComputeMass(&data, 1.0f);
    mass += data.mass;
  }
  return mass;
}

TEST(PhysicsShapes, ThickPolylineIsCirclesAtPointsAndABoxPerSegment) {
  ShapeList list;
  addPolyline(list, {{0, 0}, {1, 0}, {1, 1}}, 0.05f);
  int circles = 0, boxes = 0;
  for (const Shape& shape : list.shapes) {
    if (std::holds_alternative<b2CircleShape>(shape)) ++circles;
    if (std::holds_alternative<b2PolygonShape>(shape)) ++boxes;
  }
  // Three points give three circles, and the two segments between them give two boxes.
  EXPECT_EQ(circles, 3);
  EXPECT_EQ(boxes, 2);
  EXPECT_EQ(list.dropped, 0);

  // The second segment runs up x = 1: its box covers (1, 0.5) and not (1.2, 0.5).
  const auto& box = std::get<b2PolygonShape>(list.shapes[4]);
  b2Transform identity;
  identity.SetIdentity();
  // The box reaches 0.05 to each side of x = 1, so 1.04 is just inside its edge at 1.05.
  EXPECT_TRUE(box.TestPoint(identity, {1.04f, 0.5f}));
  EXPECT_FALSE(box.TestPoint(identity, {1.2f, 0.5f}));
}

TEST(PhysicsShapes, APolylineWhoseJointsAreRoundedElsewhereIsBoxesOnly) {
  // Four points make three segments. Starting at point 2 leaves out the segment between points 0
  // and 1 but keeps the one from 1 to 2, which gives two boxes.
  for (size_t firstNew : {size_t{0}, size_t{2}}) {
    ShapeList list;
    addPolyline(list, {{0, 0}, {1, 0}, {1, 1}, {2, 1}}, 0.05f, firstNew, false);
    for (const Shape& shape : list.shapes) EXPECT_TRUE(std::holds_alternative<b2PolygonShape>(shape)) << firstNew;
    EXPECT_EQ(list.shapes.size(), firstNew == 0 ? 3u : 2u);
  }
}

TEST(PhysicsShapes, SegmentsTooShortForBox2dAreLeftOut) {
  ShapeList list;
  // The first two points are 0.001 apart, less than Box2D's linear slop of 0.005. Only the box
  // between them is dropped; both points keep their circles.
  addPolyline(list, {{0, 0}, {0.001f, 0}, {1, 0}}, 0.05f);
  EXPECT_EQ(list.dropped, 1);
  EXPECT_EQ(list.shapes.size(), 3u + 1u);  // three circles, one box
}

TEST(PhysicsShapes, GrowingPolylineAddsOnlyItsNewPieces) {
  std::vector<Vec2> points{{0, 0}, {0.5f, 0}, {1, 0.2f}, {1.5f, 0.1f}, {2, 0.4f}};
  for (float radius : {0.05f, 0.0f}) {
    ShapeList whole, grown;
    addPolyline(whole, points, radius);
    addPolyline(grown, {points.begin(), points.begin() + 2}, radius);
    // The new part must include the segment that joins it to the old one. With a radius, 2 circles
    // and 1 box are followed by 3 of each, 9 in all; without one, 1 edge is followed by 3.
    addPolyline(grown, points, radius, 2);
    EXPECT_EQ(grown.shapes.size(), whole.shapes.size()) << radius;
    EXPECT_NEAR(massOf(grown), massOf(whole), 1e-6f) << radius;
  }
}

TEST(PhysicsShapes, ThinPolylineBecomesEdges) {
  ShapeList list;
  addPolyline(list, {{0, 0}, {1, 0}, {2, 1}}, 0);
  ASSERT_EQ(list.shapes.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<b2EdgeShape>(list.shapes[0]));
}

// The number of pieces is a range, because an outline can be split in several valid ways. The area
// is exact whatever the split.
struct PolygonCase {
  const char* name;
  std::vector<Vec2> points;
  size_t minPieces;
  size_t maxPieces;
  float area;
  int dropped;
};

class PhysicsPolygon : public testing::TestWithParam<PolygonCase> {};

TEST_P(PhysicsPolygon, PiecesCoverTheOutline) {
  const PolygonCase& c = GetParam();
  ShapeList list;
  addPolygon(list, c.points);
  EXPECT_GE(list.shapes.size(), c.minPieces);
  EXPECT_LE(list.shapes.size(), c.maxPieces);
  EXPECT_NEAR(massOf(list), c.area, 1e-3f);  // density 1: mass is the area
  EXPECT_EQ(list.dropped, c.dropped);
}

// Both windings of the square must give the same area. The L is a 2 by 2 square less a 1 by 1
// corner, so 3. The ten-sided outline exceeds Box2D's limit of 8 vertices per polygon and needs at
// least two pieces, though it is convex. Without its repeats, repeatedPoints is a triangle of area
// 0.5. An outline with no area counts as one dropped.
INSTANTIATE_TEST_SUITE_P(
    Outlines, PhysicsPolygon,
    testing::Values(
        PolygonCase{"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1, 1.0f, 0},
        PolygonCase{"clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1, 1.0f, 0},
        PolygonCase{"lShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2, 4, 3.0f, 0},
        PolygonCase{"tenGon",
                    {{1, 0}, {0.809f, 0.588f}, {0.309f, 0.951f}, {-0.309f, 0.951f}, {-0.809f, 0.588f},
                     {-1, 0}, {-0.809f, -0.588f}, {-0.309f, -0.951f}, {0.309f, -0.951f}, {0.809f, -0.588f}},
                    2, 8, 2.939f, 0},
        PolygonCase{"collinear", {{0, 0}, {1, 0}, {2, 0}}, 0, 0, 0.0f, 1},
        PolygonCase{"repeatedPoints", {{0, 0}, {0, 0}, {1, 0}, {1, 1}, {1, 1}}, 1, 1, 0.5f, 0},
        PolygonCase{"tooFew", {{0, 0}, {1, 0}}, 0, 0, 0.0f, 1}),
    [](const testing::TestParamInfo<PolygonCase>& info) { return info.param.name; });

TEST(PhysicsShapes, DegenerateCirclesAndBoxesAreLeftOut) {
  ShapeList list;
  addCircle(list, {0, 0}, 0);
  addCircle(list, {0, 0}, -1);
  addBox(list, {0, 0}, {1, 0.0001f});
  addBox(list, {0, 0}, {-2, 1});  // a mirrored node gives negative sizes
  addCircle(list, {0, 0}, 0.5f);
  // The two circles without a positive radius and the box 0.0001 high. The mirrored box is kept.
  EXPECT_EQ(list.dropped, 3);
  ASSERT_EQ(list.shapes.size(), 2u);
  // The mirrored box counts as 2 by 1, area 2, and the circle of radius 0.5 adds pi times 0.25.
  EXPECT_NEAR(massOf(list), 2.0f + b2_pi * 0.25f, 1e-4f);
}

}  // namespace
}  // namespace engine
