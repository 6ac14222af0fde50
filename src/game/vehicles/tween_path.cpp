/*
 * Turns a road curve authored in tile coordinates into the world polyline that vehicles follow.
 * Configure or SetLocalPath supplies the points and edges and drops the samples; UpdatePose then
 * samples the curve if needed, carries it into the world, measures it and turns the edges. The
 * local samples survive a move or turn of the tile, so a new pose costs no new spline work. World
 * samples, length and current edges are only as fresh as the last UpdatePose.
 */
#include "game/vehicles/tween_path.h"

#include <cstddef>
#include <string>

#include "game/input/common.h"
#include "game/vehicles/spline.h"
#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/math/matrix4x4.h"

namespace qt {

using platform::Quaternion;
using platform::Vector3;
using platform::Mathf::Approximately;

namespace {

// Puts the whole complaint on one line, ending for instance in: TweenPath setting "sampleNum"
// should be at least 1; using 1.
void WarnSetting(const platform::ComponentSettings& settings, std::string_view key,
                 std::string_view expected, std::string_view instead) {
    std::string line = settings.source();
    line += ": object \"";
    line += settings.owner().name();
    line += "\": TweenPath setting \"";
    line += key;
    line += "\" should be ";
    line += expected;
    line += "; ";
    line += instead;
    platform::Log::Warning(line);
}

}  // namespace

TweenPath::TweenPath() = default;

// The dot product must come to 1, so `dir` has to be of unit length as well as along an axis: (2,
// 0, 0) gives 2 for the right edge and ends up as the front.
int TweenPath::GetEdgeFromDirection(Vector3 dir) {
    for (int edge = EdgeFront; edge <= EdgeLeft; ++edge) {
        if (Approximately(Vector3::Dot(dir, GetEdgeDirection(edge)), 1.0f)) {
            return edge;
        }
    }
    // Callers pass axis directions; anything else is taken as the front.
    return EdgeFront;
}

int TweenPath::RotateEdge90(int edge) {
    return edge + 1 > EdgeLeft ? EdgeFront : edge + 1;
}

int TweenPath::RotateEdge(int edge, Quaternion quat) {
    const float yaw = quat.eulerAngles().y;
    int quarterTurns = 0;
    if (Approximately(yaw, 90.0f)) {
        quarterTurns = 1;
    } else if (Approximately(yaw, 180.0f)) {
        quarterTurns = 2;
    } else if (Approximately(yaw, 270.0f)) {
        quarterTurns = 3;
    }
    // Yaw 0 or 360 keeps the edge, and so does a yaw between quarter turns.
    for (int turn = 0; turn < quarterTurns; ++turn) {
        // Edge 3 at yaw 270 goes 3, 4, 1, 2.
        edge = RotateEdge90(edge);
    }
    return edge;
}

void TweenPath::UpdatePose() {
    // m_SampleNum is public and may be set without Configure's check; a zero here would divide by
    // zero below.
    const int sampleNum = platform::Mathf::Max(1, m_SampleNum);
    const std::size_t sampleCount = static_cast<std::size_t>(sampleNum) + 1;
    // The size is the only sign of a stale cache. A changed m_SampleNum is noticed here, but new
    // points with the same count need ClearSamples first.
    if (m_LocalSamplePoints.size() != sampleCount) {
        // Evenly spaced in the spline parameter, not in distance.
        CatmullRom::PathControlPointGenerator(m_LocalPoints, m_ControlPoints);
        m_LocalSamplePoints.resize(sampleCount);
        for (std::size_t i = 0; i < sampleCount; ++i) {
            // With 10 intervals t runs 0, 0.1 and so on to 1, so both ends of the curve are among
            // the 11 samples.
            const float t = static_cast<float>(i) / static_cast<float>(sampleNum);
            m_LocalSamplePoints[i] = CatmullRom::Interp(m_ControlPoints, t);
        }
    }
    m_SamplePoints.resize(sampleCount);

    platform::Transform& tile = transform();
    const platform::Matrix4x4 localToWorld = tile.localToWorldMatrix();
    for (std::size_t i = 0; i < sampleCount; ++i) {
        Vector3 world = localToWorld.MultiplyPoint3x4(m_LocalSamplePoints[i]);
        // Vehicles drive on the ground whatever the tile's height.
        world.y = 0.0f;
        m_SamplePoints[i] = world;
    }

    // Measured after flattening, so a slope adds nothing. With fewer than two authored points all
    // samples coincide and the length is 0, which PlayPathNode treats as being at the end.
    m_Length = 0.0f;
    for (std::size_t i = 1; i < sampleCount; ++i) {
        m_Length += Vector3::Distance(m_SamplePoints[i - 1], m_SamplePoints[i]);
    }

    // Turned from the authored edges, not the current ones, so repeated calls do not add up.
    const Quaternion rotation = tile.rotation();
    m_EntryEdge = RotateEdge(m_LocalEntryEdge, rotation);
    m_ExitEdge = RotateEdge(m_LocalExitEdge, rotation);
}

Vector3 TweenPath::GetPoint(float t) const {
    return Common::Lerp(m_SamplePoints, t);
}

void TweenPath::Configure(const platform::ComponentSettings& settings) {
    if (settings.Has("localPoints")) {
        m_LocalPoints.clear();
        const platform::Json& points = settings.json()["localPoints"];
        bool wellFormed = points.is_array();
        if (wellFormed) {
            for (const platform::Json& point : points) {
                if (!point.is_array() || point.size() != 3 || !point[0].is_number() ||
                    !point[1].is_number() || !point[2].is_number()) {
                    // One bad point discards the whole list, including the points already read.
                    wellFormed = false;
                    break;
                }
                m_LocalPoints.emplace_back(point[0].get<float>(), point[1].get<float>(),
                                           point[2].get<float>());
            }
        }
        if (!wellFormed) {
            m_LocalPoints.clear();
            WarnSetting(settings, "localPoints", "a list of points [x, y, z]",
                        "the path has no curve");
        }
    }
    // Stands outside the check for the key, so a path that never got any points is reported too.
    if (m_LocalPoints.size() < 2) {
        WarnSetting(settings, "localPoints", "at least two points",
                    "vehicles will stand on this tile's path");
    }

    m_PointCount = settings.Int("pointCount", m_PointCount);
    m_LocalEntryEdge = settings.Int("localEntryEdge", m_LocalEntryEdge);
    m_LocalExitEdge = settings.Int("localExitEdge", m_LocalExitEdge);
    if (!Edges::IsSide(m_LocalEntryEdge)) {
        WarnSetting(settings, "localEntryEdge", "an edge 1 (+z), 2 (+x), 3 (-z) or 4 (-x)",
                    "no road joins this end");
    }
    if (!Edges::IsSide(m_LocalExitEdge)) {
        WarnSetting(settings, "localExitEdge", "an edge 1 (+z), 2 (+x), 3 (-z) or 4 (-x)",
                    "no road joins this end");
    }
    m_VisiablePath = settings.Bool("visiablePath", m_VisiablePath);
    m_SampleNum = settings.Int("sampleNum", m_SampleNum);
    if (m_SampleNum < 1) {
        WarnSetting(settings, "sampleNum", "at least 1", "using 1");
        m_SampleNum = 1;
    }
    // New points with an unchanged sample count would otherwise go unnoticed by UpdatePose.
    ClearSamples();
}

void TweenPath::OnEnable() {
    ClearSamples();
}

void TweenPath::SetLocalPath(std::span<const Vector3> localPoints, int localEntryEdge,
                             int localExitEdge) {
    // `localPoints` must not view m_LocalPoints itself, since a vector cannot be assigned from its
    // own range.
    m_LocalPoints.assign(localPoints.begin(), localPoints.end());
    m_LocalEntryEdge = localEntryEdge;
    m_LocalExitEdge = localExitEdge;
    ClearSamples();
}

// The length and current edges keep their old values until the next UpdatePose. Meanwhile the
// empty world samples keep PlayPathNode from moving the car.
void TweenPath::ClearSamples() {
    // clear() keeps the storage, so resampling after a re-enable allocates nothing.
    m_LocalSamplePoints.clear();
    m_SamplePoints.clear();
}

}  // namespace qt
