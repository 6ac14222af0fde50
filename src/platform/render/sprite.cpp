/*
 * Builds sprites over a borrowed or an owned texture and converts their pixel measures to world
 * units.
 */
#include "platform/render/sprite.h"

namespace platform {

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    std::unique_ptr<Sprite> sprite(new Sprite());
    sprite->texture_ = Ref<Texture2D>(texture);
    sprite->rect_ = rect;
    // Stored in pixels: (0.5, 0.5) in a 64 x 32 rectangle becomes (32, 16).
    sprite->pivot_ = {pivot.x * rect.width, pivot.y * rect.height};
    // Zero or less falls back to 100, so bounds() can divide by it.
    sprite->pixels_per_unit_ = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    if (texture != nullptr) {
        sprite->set_name(texture->name());
    }
    return sprite;
}

std::unique_ptr<Sprite> Sprite::FromTexture(std::unique_ptr<Texture2D> texture) {
    if (!texture) {
        return nullptr;
    }
    const Rect whole(0, 0, static_cast<float>(texture->width()),
                     static_cast<float>(texture->height()));
    // Borrows the pointer before ownership moves; the texture's address stays the same.
    std::unique_ptr<Sprite> sprite = Create(texture.get(), whole);
    sprite->own_texture_ = std::move(texture);
    return sprite;
}

Bounds Sprite::bounds() const {
    const Vector2 size = rect_.size() / pixels_per_unit_;
    // With the pivot at a corner, (0, 0), a 64 x 32 sprite at 100 pixels per unit is centred on
    // (0.32, 0.16).
    const Vector2 center = (rect_.size() * 0.5f - pivot_) / pixels_per_unit_;
    return Bounds(Vector3(center.x, center.y, 0.0f), Vector3(size.x, size.y, 0.0f));
}

}  // namespace platform
