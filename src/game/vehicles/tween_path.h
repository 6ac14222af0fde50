#pragma once

#include <span>
#include <vector>

#include "game/world/board/edges.h"
#include "game/world/board/road_join.h"
#include "platform/core/component.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace qt {

// The road through one tile: the two sides it joins and the curve between them. The curve
// is authored in the tile's own coordinates and sampled once; every UpdatePose carries the
// samples into the world (flat on the ground), measures them and renumbers the two sides
// for the tile's current quarter turn. Edge numbers are the board's (Edges).
class TweenPath final : public platform::Component {
  public:
    static constexpr int EdgeNone = Edges::None;
    static constexpr int EdgeFront = Edges::Front;
    static constexpr int EdgeRight = Edges::Right;
    static constexpr int EdgeBack = Edges::Back;
    static constexpr int EdgeLeft = Edges::Left;

    TweenPath();

    // The outward unit direction of an edge; zero for 0 and unknown numbers.
    static platform::Vector3 GetEdgeDirection(int edge) { return Edges::Direction(edge); }
    // The edge a horizontal axis direction points through; 1 for anything else.
    static int GetEdgeFromDirection(platform::Vector3 dir);
    // The neighbour's edge that meets this one (1<->3, 2<->4); 0 for anything else.
    static int GetLinkedEdge(int edge) { return Edges::Opposite(edge); }
    // The edge after the tile has turned +90 degrees about y (1->2->3->4->1, 0->1).
    static int RotateEdge90(int edge);
    // The edge after the turn `quat`, for whole quarter turns of yaw; any other yaw
    // leaves it as it is.
    static int RotateEdge(int edge, platform::Quaternion quat);

    // Recomputes the world samples, the length and the current edges from the transform.
    // Called whenever the tile's pose has been set.
    void UpdatePose();

    // The current edges, as the join rule takes them.
    RoadEnds Ends() const { return {m_EntryEdge, m_ExitEdge}; }

    // m_Length: the world length of the path on the ground.
    float PathLength() const { return m_Length; }
    // The point a distance-fraction t (0..1) along the world samples, piecewise linear.
    platform::Vector3 GetPoint(float t) const;
    std::span<const platform::Vector3> SamplePoints() const { return m_SamplePoints; }

    // Settings: "localPoints" (list of [x, y, z]), "localEntryEdge", "localExitEdge",
    // "sampleNum" (at least 1), "pointCount", "visiablePath".
    void Configure(const platform::ComponentSettings& settings) override;
    // A re-enabled path samples its curve again on the next UpdatePose.
    void OnEnable() override;

    // Replaces the authored curve and edges (as settings would) and drops the samples.
    void SetLocalPath(std::span<const platform::Vector3> localPoints, int localEntryEdge,
                      int localExitEdge);

    std::vector<platform::Vector3> m_LocalPoints;
    // Not read by the game.
    int m_PointCount = 0;
    int m_LocalEntryEdge = EdgeNone;
    int m_LocalExitEdge = EdgeNone;
    // Editing aid only.
    bool m_VisiablePath = false;
    // Sample intervals; the path has m_SampleNum + 1 sample points.
    int m_SampleNum = 10;
    // Cache of the spline samples in tile coordinates; empty until first computed.
    std::vector<platform::Vector3> m_LocalSamplePoints;
    // The samples in world coordinates with y = 0; empty until first computed.
    std::vector<platform::Vector3> m_SamplePoints;
    float m_Length = 0.0f;
    int m_EntryEdge = EdgeNone;
    int m_ExitEdge = EdgeNone;

  private:
    void ClearSamples();

    // Reused by the first UpdatePose after each enabling.
    std::vector<platform::Vector3> m_ControlPoints;
};

}  // namespace qt
