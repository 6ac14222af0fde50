/*
 * Keeps the local position of an element's Transform on its pivot, and works out its rectangle and
 * corners from anchors, pivot and size delta. A change of anchor or pivot saves the anchored
 * position, stores the new value, then runs Place, which takes a fresh anchor reference and writes
 * the local position, and PlaceChildren, which repeats the placement down the tree. The anchored
 * position is not stored: it is read back as the local position minus the reference remembered by
 * the last Place. Parent rectangles are computed on demand by walking upwards.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/component_settings.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform_utility.h"

namespace platform {

namespace {

// The way from the lower-left corner to the pivot: size (100, 40) with pivot (0.5, 0) gives (50,
// 0).
Vector2 PivotOffset(Vector2 size, Vector2 pivot) {
    return Vector2::Scale(size, pivot);
}

}  // namespace

void RectTransform::set_anchorMin(Vector2 value) {
    // Read before the anchor changes: after a re-parenting, CurrentAnchorReference computes from
    // the live anchors and would mix in the new value.
    const Vector2 anchored = anchoredPosition();
    anchor_min_ = value;
    Place(anchored);
    PlaceChildren();
}

void RectTransform::set_anchorMax(Vector2 value) {
    const Vector2 anchored = anchoredPosition();
    anchor_max_ = value;
    Place(anchored);
    PlaceChildren();
}

// The anchored position is kept, so the rectangle shifts around the pivot. With both anchors on
// one point and a width of 100, going from pivot x 0.5 to 0 leaves the local position alone and
// moves the left edge from -50 to 0.
void RectTransform::set_pivot(Vector2 value) {
    const Vector2 anchored = anchoredPosition();
    pivot_ = value;
    Place(anchored);
    PlaceChildren();
}

void RectTransform::set_sizeDelta(Vector2 value) {
    size_delta_ = value;
    // The pivot stays where it is; only children measured from our edges move.
    PlaceChildren();
}

Vector2 RectTransform::anchoredPosition() const {
    return transform().localPosition().ToVector2() - CurrentAnchorReference();
}

void RectTransform::set_anchoredPosition(Vector2 value) {
    // Children need no pass here: their local positions are relative to our pivot, and our
    // rectangle keeps its size.
    Place(value);
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 anchored = anchoredPosition();
    return {anchored.x, anchored.y, transform().localPosition().z};
}

void RectTransform::set_anchoredPosition3D(Vector3 value) {
    Vector3 local = transform().localPosition();
    // Only z has to be right at this point; Place overwrites x and y and carries z over.
    local.z = value.z;
    transform().set_localPosition(local);
    Place(value.ToVector2());
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - PivotOffset(size_delta_, pivot_);
}

// Moves the lower-left corner while the upper-right one stays. With width 100, pivot 0.5 and
// anchored x 0, raising offsetMin.x from -50 to -30 is a change of 20: the width becomes 80 and
// the pivot moves by 10, so offsetMax.x is still 50.
void RectTransform::set_offsetMin(Vector2 value) {
    const Vector2 change = value - offsetMin();
    const Vector2 anchored = anchoredPosition();
    size_delta_ -= change;
    Place(anchored + Vector2::Scale(change, Vector2::one() - pivot_));
    PlaceChildren();
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + PivotOffset(size_delta_, Vector2::one() - pivot_);
}

void RectTransform::set_offsetMax(Vector2 value) {
    const Vector2 change = value - offsetMax();
    const Vector2 anchored = anchoredPosition();
    size_delta_ += change;
    // Growth towards the upper right moves the pivot by its own fraction of the change, which
    // keeps offsetMin fixed.
    Place(anchored + Vector2::Scale(change, pivot_));
    PlaceChildren();
}

Rect RectTransform::rect() const {
    const Vector2 parentSize = parentRect().size();
    // The size delta is added to the span between the anchors: anchors 0 and 1 in a parent 200
    // wide with a delta of -20 give 180, and pivot 0.5 puts the left edge at -90.
    const Vector2 size = Vector2::Scale(parentSize, anchor_max_ - anchor_min_) + size_delta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::parentRect() const {
    const RectTransform* parent = ParentRectTransform();
    return parent ? parent->rect() : Rect{};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int index = static_cast<int>(axis);
    const Vector2 parentSize = parentRect().size();
    const Vector2 anchorSpan = anchor_max_ - anchor_min_;
    Vector2 delta = size_delta_;
    if (index == 0) {
        // Solves the sum in rect() for the delta: a size of 150 in a parent 200 wide with an
        // anchor span of 0.5 needs a delta of 50.
        delta.x = size - parentSize.x * anchorSpan.x;
    } else {
        delta.y = size - parentSize.y * anchorSpan.y;
    }
    set_sizeDelta(delta);
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
    const Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0};
    corners[1] = {r.xMin(), r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    GetLocalCorners(corners);
    for (Vector3& corner : corners) {
        corner = transform().TransformPoint(corner);
    }
}

Rect RectTransform::screenRect() const {
    const Canvas* root = rootCanvas();
    if (root == nullptr) {
        return {};
    }
    std::array<Vector3, 4> corners;
    GetWorldCorners(corners);
    Vector2 low = root->WorldToScreenPoint(corners[0]);
    Vector2 high = low;
    // A rotated element can have any corner lowest on screen, so all four are compared.
    for (int i = 1; i < 4; ++i) {
        const Vector2 point = root->WorldToScreenPoint(corners[static_cast<std::size_t>(i)]);
        low = Vector2::Min(low, point);
        high = Vector2::Max(high, point);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* outermost = nullptr;
    for (const GameObject* object = &gameObject(); object != nullptr; object = object->parent()) {
        if (Canvas* found = object->GetComponent<Canvas>()) {
            // The walk goes on to the top of the tree, so the last canvas found wins.
            outermost = found;
        }
    }
    return outermost;
}

void RectTransform::ForceUpdateRectTransforms() {
    // The argument is measured from the old reference before Place replaces it; that is what
    // preserves the anchored position when the parent's rectangle has changed.
    Place(anchoredPosition());
    PlaceChildren();
}

void RectTransform::Configure(const ComponentSettings& settings) {
    anchor_min_ = settings.Vec2("anchorMin", anchor_min_);
    anchor_max_ = settings.Vec2("anchorMax", anchor_max_);
    pivot_ = settings.Vec2("pivot", pivot_);
    size_delta_ = settings.Vec2("sizeDelta", size_delta_);
    // Placement comes last so that it uses the new anchors and pivot together.
    Place(settings.Vec2("anchoredPosition", anchoredPosition()));
    PlaceChildren();
}

void RectTransform::Awake() {
    ForceUpdateRectTransforms();
}

RectTransform* RectTransform::ParentRectTransform() const {
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::ComputeAnchorReference() const {
    const Rect parent = parentRect();
    const Vector2 low = parent.position() + Vector2::Scale(parent.size(), anchor_min_);
    const Vector2 high = parent.position() + Vector2::Scale(parent.size(), anchor_max_);
    // Parent rectangle (-100, -50, 200, 100) with anchors (0, 0) and (1, 1) and pivot (0.5, 0.5)
    // gives (0, 0); with both anchors at (0, 0) it gives (-100, -50).
    return low + Vector2::Scale(high - low, pivot_);
}

Vector2 RectTransform::CurrentAnchorReference() const {
    // Never placed: the local position is the offset the element was given
    // before it had anchors, (0, 0) for a new object, so it starts on its
    // anchor reference point. Measured from an anchor reference instead, a
    // picture stretched in a slot hung from its corner would start half a slot
    // off and keep that offset through every later layout.
    if (!placed_) {
        return Vector2::zero();
    }
    // Re-parented since the last placement: the local position is already
    // measured in the new parent, so measure the anchors there too.
    if (reference_parent_.get() != transform().parent()) {
        return ComputeAnchorReference();
    }
    return anchor_reference_;
}

void RectTransform::Place(Vector2 anchored) {
    placed_ = true;
    anchor_reference_ = ComputeAnchorReference();
    // Remembered with the reference so that a later change of parent can be noticed.
    reference_parent_ = Ref<Transform>(transform().parent());
    const Vector3 local = transform().localPosition();
    const Vector2 pivotPoint = anchor_reference_ + anchored;
    transform().set_localPosition({pivotPoint.x, pivotPoint.y, local.z});
}

void RectTransform::PlaceChildren() {
    const Transform& own = transform();
    const int count = own.childCount();
    for (int i = 0; i < count; ++i) {
        // The recursion runs through interface elements only: a child without a RectTransform is
        // skipped together with everything below it.
        if (RectTransform* child = own.GetChild(i)->gameObject().GetComponent<RectTransform>()) {
            child->ForceUpdateRectTransforms();
        }
    }
}

}  // namespace platform
