#pragma once

#include <memory>
#include <vector>

#include "zorvane/models/collision/Hitbox.h"

namespace zorvane::models::collision {

// The mask an actor carries in the simple collision mode: an ordered list of rectangle masks
// that share one parent. The list tests its members one by one, skips members whose group
// the matrix keeps apart from the other mask's, records which member hit, and gathers in
// collideTypes the groups its members collide with.
//
// Members are rectangle masks; updating the bounds with any other member raises
// std::bad_cast. The list owns its members.
class Masklist : public Hitbox {
public:
    explicit Masklist(const std::vector<std::shared_ptr<Mask>>& masks = {}, MaskOwner* owner = nullptr);
    ~Masklist() override;

    int count() const { return _count; }

    const std::shared_ptr<Mask>& add(std::shared_ptr<Mask> mask);
    // Every occurrence leaves the list and loses its parent. A non-member changes nothing.
    std::shared_ptr<Mask> remove(std::shared_ptr<Mask> mask);
    // The member at position modulo the count (a negative remainder removes nothing); it keeps
    // its parent. Raises std::domain_error on an empty list.
    void removeAt(int position = 0);
    void removeAll();
    // Raises std::domain_error on an empty list; null for a negative remainder.
    std::shared_ptr<Mask> getMask(int position = 0) const;

    bool collide(Mask& other) override;
    bool collideMasklist(Masklist& other) override;
    void assignTo(MaskOwner* owner) override;
    // Recomputes the members' bounding box (right and bottom at least 0).
    void update() override;

private:
    std::vector<std::shared_ptr<Mask>> _masks;
    std::vector<std::shared_ptr<Mask>> _temp; // rebuilt into on removal, then swapped
    int _count = 0;

    void resolveInherited(Mask& member) const;
    int wrapped(int position) const;
};

} // namespace zorvane::models::collision
