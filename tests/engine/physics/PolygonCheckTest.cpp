#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <random>
#include <string>
#include <vector>

#include "engine/physics/PolygonCheck.h"

namespace {

using engine::CheckPolygon;

TEST(PolygonCheck, AcceptsConvexOutlinesInAnyOrderAndWinding) {
  const std::vector<std::vector<glm::vec2>> good = {
      {{0, 0}, {1, 0}, {0, 1}},
      {{0, 1}, {1, 0}, {0, 0}},                       // clockwise
      {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}},           // crossing order: the outline is the hull
      {{0, 0}, {0.001f, 0}, {1, 0}, {1, 1}, {0, 1}},  // a near point merges
  };
  for (const auto& points : good) {
    std::string problem;
    std::vector<glm::vec2> welded;
    EXPECT_TRUE(CheckPolygon(points, &problem, &welded)) << problem;
    EXPECT_LE(welded.size(), points.size());
    EXPECT_GE(welded.size(), 3u);
  }
}

// Whatever the check lets through, Box2D builds without aborting: thousands of awkward outlines
// (tiny, thin, nearly collinear, repeated points) go through both.
TEST(PolygonCheck, WhatItAcceptsBox2DBuilds) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(-1, 1);
  std::uniform_int_distribution<int> count(1, 10);
  const float scales[] = {1e-3f, 4e-3f, 1e-2f, 1, 100};
  int accepted = 0;
  for (int i = 0; i < 20000; ++i) {
    const float scale = scales[i % 5];
    const int n = count(rng);
    std::vector<glm::vec2> points;
    for (int k = 0; k < n; ++k) {
      glm::vec2 p{unit(rng) * scale, unit(rng) * scale};
      if (i % 4 == 1) p.y = p.x * 0.5f + unit(rng) * scale * 1e-4f;                 // nearly on a line
      if (i % 4 == 2 && k > 0 && rng() % 2) p = points[size_t(rng() % size_t(k))];  // repeats
      points.push_back(p);
    }
    std::vector<glm::vec2> welded;
    if (!CheckPolygon(points, nullptr, &welded)) continue;
    ++accepted;
    b2Vec2 v[b2_maxPolygonVertices];
    ASSERT_LE(welded.size(), size_t(b2_maxPolygonVertices));
    for (size_t k = 0; k < welded.size(); ++k) v[k].Set(welded[k].x, welded[k].y);
    b2PolygonShape shape;
    shape.Set(v, int32(welded.size()));
    b2MassData md;
    shape.ComputeMass(&md, 1);
    EXPECT_GT(md.mass, 0);
  }
  EXPECT_GT(accepted, 1000) << "the check is not refusing everything";
}

}  // namespace
