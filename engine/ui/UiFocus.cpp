/*
 * Moves a keyboard focus through the buttons and world targets in view and clicks the focused one.
 * Each frame Update hides the ring on a pointer press, lets Rehome replace a focus that is no
 * longer a candidate, then hands the frame's key to Apply and handles Return. Candidates is worked
 * out afresh on each call from the drawing walk, so positions and cover are current. The focused
 * item, the remembered presses and the last candidates carry over between frames, while world
 * targets and arrow claims are shared by every UiFocus.
 */
#include "engine/ui/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/detail/Guard.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/render/Screen.h"
#include "engine/render/detail/UiDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/detail/Graphic.h"
#include "engine/ui/detail/UiDrawOrder.h"
#include "engine/ui/UiImage.h"

namespace engine {
namespace {

// The two overloads let one search in Rehome run over candidates and over remembered Refs alike.
const Component* Resolve(const UiFocus::Candidate& c) { return c.item; }
const Component* Resolve(const Ref<Component>& r) { return r.TryGet(); }

// Climbs the parents from `object`, itself included; a null object gives false.
bool IsSelfOrBelow(const GameObject* object, const GameObject& top) {
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        if (&t->gameObject() == &top) return true;
    }
    return false;
}

glm::vec2 Direction(UiFocus::Move move) {
    switch (move) {
        case UiFocus::Move::Left: return {-1.0f, 0.0f};
        case UiFocus::Move::Right: return {1.0f, 0.0f};
        case UiFocus::Move::Up: return {0.0f, 1.0f};
        case UiFocus::Move::Down: return {0.0f, -1.0f};
        default: return {0.0f, 0.0f};
    }
}

// Tab is read first and works even when the arrows are claimed. One move comes out per frame, so
// of two keys pressed together the one tested first wins.
UiFocus::Move FromKeys(const KeyboardState& keys, bool arrowsFree) {
    using Move = UiFocus::Move;
    if (keys.down(KeyCode::Tab)) {
        return keys.held(KeyCode::LeftShift) || keys.held(KeyCode::RightShift) ? Move::Previous : Move::Next;
    }
    if (!arrowsFree) return Move::None;
    if (keys.down(KeyCode::LeftArrow)) return Move::Left;
    if (keys.down(KeyCode::RightArrow)) return Move::Right;
    if (keys.down(KeyCode::UpArrow)) return Move::Up;
    if (keys.down(KeyCode::DownArrow)) return Move::Down;
    return Move::None;
}

}  // namespace

// Gathers raycast targets and buttons in one walk, keeps the buttons whose centre is on screen and
// uncovered, adds the world targets, then sorts everything into rows.
std::vector<UiFocus::Candidate> UiFocus::Candidates() {
    struct Target {
        GameObject* object;
        UiRect rect;
    };
    std::vector<Target> targets;  // bottom first
    std::vector<Candidate> buttons;
    ForEachUiGraphic([&](const UiElement& e) {
        if (e.graphic->raycastTarget) targets.push_back({e.object, e.rect});
        Button* button = e.object->GetComponent<Button>();
        // Matching the target graphic lists a button once, with that graphic's rectangle, even
        // when its object holds several graphics.
        if (button && static_cast<const Graphic*>(button->targetGraphic()) == e.graphic && button->acceptsPointer()) {
            buttons.push_back({button, e.rect});
        }
    });
    std::vector<WorldTarget>& world = WorldTargets();
    // Entries whose owner is gone are dropped here, which lets the loop below use the owner
    // without a null check.
    std::erase_if(world, [](const WorldTarget& t) { return t.owner.TryGet() == nullptr; });
    const UiRect screen{{0.0f, 0.0f}, {static_cast<float>(Screen::width), static_cast<float>(Screen::height)}};
    std::vector<Candidate> out;
    for (const Candidate& c : buttons) {
        const glm::vec2 centre = c.rect.center();
        if (!screen.Contains(centre)) continue;
        const GameObject* top = nullptr;
        for (const Target& t : targets) {
            // No early exit: targets run bottom first, so the last match is the topmost.
            if (t.rect.Contains(centre)) top = t.object;
        }
        // A child of the button, such as its label, may be the topmost target and still counts as
        // the button.
        if (IsSelfOrBelow(top, c.item->gameObject())) out.push_back(c);
    }
    // A world target lies under every canvas: any UI target over its centre covers it.
    for (const WorldTarget& t : world) {
        Component* owner = t.owner.TryGet();
        if (!owner->isActiveAndEnabled()) continue;
        const std::optional<UiRect> rect = t.rect();
        if (!rect || !screen.Contains(rect->center())) continue;
        const bool covered = std::any_of(targets.begin(), targets.end(),
                                         [&](const Target& u) { return u.rect.Contains(rect->center()); });
        if (!covered) out.push_back({owner, *rect});
    }
    // Reading order: rows from the top, each left to right. A row starts at its highest
    // centre and takes what lies within half that button's height below it.
    std::stable_sort(out.begin(), out.end(),
                     [](const Candidate& a, const Candidate& b) { return a.rect.center().y > b.rect.center().y; });
    std::vector<std::pair<int, Candidate>> rows;
    int row = -1;
    float rowTop = 0.0f, rowReach = 0.0f;
    for (const Candidate& c : out) {
        // With a row starting at centre 500 and a button 40 high, the reach is 20: a centre at 485
        // joins the row, one at 475 starts the next. The distance is taken from the row's first
        // button, not the previous one, so a staircase of small steps can't merge into one row.
        if (row < 0 || rowTop - c.rect.center().y > rowReach) {
            ++row;
            rowTop = c.rect.center().y;
            rowReach = 0.5f * c.rect.size().y;
        }
        rows.emplace_back(row, c);
    }
    // Row numbers are fixed before this sort because "about the same height" is not transitive,
    // and a comparator built on it would break the strict ordering that stable_sort needs.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.rect.center().x < b.second.rect.center().x;
    });
    for (std::size_t i = 0; i < rows.size(); ++i) out[i] = rows[i].second;
    return out;
}

Component* UiFocus::focused() const { return visible_ ? focused_.TryGet() : nullptr; }

// One list for the whole process, made on first use.
std::vector<UiFocus::WorldTarget>& UiFocus::WorldTargets() {
    static std::vector<WorldTarget> targets;
    return targets;
}

void UiFocus::AddWorldTarget(Component& owner, TargetRect rect, std::function<void()> submit) {
    // Removing first keeps at most one entry per owner, so Submit and AddRing find a single match.
    RemoveWorldTarget(owner);
    WorldTargets().push_back({Ref<Component>(&owner), std::move(rect), std::move(submit)});
}

void UiFocus::RemoveWorldTarget(const Component& owner) {
    std::erase_if(WorldTargets(), [&](const WorldTarget& t) { return t.owner.TryGet() == &owner; });
}

void UiFocus::Submit(Component& item) {
    if (auto* button = dynamic_cast<Button*>(&item)) {
        button->RaiseClick();
        return;
    }
    for (const WorldTarget& t : WorldTargets()) {
        if (t.owner.TryGet() != &item) continue;
        const std::function<void()> submit = t.submit;  // the call may remove the target
        Guarded(&item, "focus submit", submit);
        // Leave at once: the call may have changed the list this loop walks.
        return;
    }
}

// Next and Previous wrap around the reading order; the four directions search by distance and
// don't wrap. True means that something can take focus, even if the ring stayed where it was.
bool UiFocus::Apply(Move move) {
    const std::vector<Candidate> candidates = Candidates();
    if (candidates.empty()) {
        visible_ = false;
        return false;
    }
    Component* current = focused_.TryGet();
    auto at = std::find_if(candidates.begin(), candidates.end(),
                           [&](const Candidate& c) { return c.item == current; });
    // The first key only shows where the focus is; a focus that left the screen starts over.
    if (at == candidates.end() || !visible_) {
        // Previous enters from the end of the list, any other move from its start. A hidden focus
        // that is still a candidate is shown again where it was.
        if (at == candidates.end()) at = move == Move::Previous ? candidates.end() - 1 : candidates.begin();
        focused_ = at->item;
        visible_ = true;
        return true;
    }
    const std::ptrdiff_t index = at - candidates.begin();
    const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(candidates.size());
    if (move == Move::Next || move == Move::Previous) {
        // Going back is count - 1 steps forward, which keeps the index from turning negative: with
        // 5 candidates, from 0, (0 + 4) % 5 = 4.
        const std::ptrdiff_t step = move == Move::Next ? 1 : count - 1;
        focused_ = candidates[static_cast<std::size_t>((index + step) % count)].item;
        return true;
    }
    // Nearest that way, with sideways distance weighing more: first among those in line
    // with the focused one (the same row for Left and Right, the same column for Up and
    // Down), else within a narrow cone; nothing that way leaves the ring where it is.
    const glm::vec2 dir = Direction(move);
    const glm::vec2 from = at->rect.center();
    const bool horizontal = dir.x != 0.0f;
    const auto inLine = [&](const UiRect& r) {
        return horizontal ? r.min.y < at->rect.max.y && r.max.y > at->rect.min.y
                          : r.min.x < at->rect.max.x && r.max.x > at->rect.min.x;
    };
    const Candidate* best = nullptr;
    // The cone is tried only when no candidate is in line, so an in-line button wins over a nearer
    // one off to the side.
    for (const bool lined : {true, false}) {
        float bestScore = std::numeric_limits<float>::max();
        for (const Candidate& c : candidates) {
            if (c.item == current || (lined && !inLine(c.rect))) continue;
            const glm::vec2 d = c.rect.center() - from;
            const float along = glm::dot(d, dir);
            // Skips what lies behind or level with the focused one, with a pixel of slack for
            // rounding.
            if (along <= 1.0f) continue;
            // The size of the 2D cross product with a unit direction is the sideways distance.
            const float across = std::abs(d.x * dir.y - d.y * dir.x);
            // At 100 pixels along, up to 50 sideways is accepted, about 27 degrees to either side.
            if (!lined && across > 0.5f * along) continue;
            // A button 100 along and 40 across scores 180 and loses to one 150 straight ahead,
            // which scores 150.
            const float score = along + 2.0f * across;
            if (score < bestScore) {
                bestScore = score;
                best = &c;
            }
        }
        if (best) break;
    }
    if (best) focused_ = best->item;
    return true;
}

void UiFocus::Update() {
    const PointerState* pointer = PointerState::Current();
    if (pointer && pointer->wentDown()) visible_ = false;
    const KeyboardState* keys = KeyboardState::Current();
    if (!keys) return;
    // Runs before the keys so that a move starts from an item still on offer. It is skipped while
    // the ring is hidden; Apply then starts over by itself if the old focus has gone.
    if (visible_) Rehome();
    // A time scale of zero gives the arrows back to the UI even while gameplay claims them.
    const bool arrowsFree = !arrowsClaimed() || Time::timeScale == 0.0f;
    const Move move = FromKeys(*keys, arrowsFree);
    if (move != Move::None) Apply(move);
    if (!keys->down(KeyCode::Return) || !visible_) return;
    Component* item = focused_.TryGet();
    if (!item) return;
    // Where the ring goes back to when the panel this click opens closes again.
    opened_.push_back(item);
    // Forgets the oldest press once more than kRemembered are held.
    if (opened_.size() > kRemembered) opened_.erase(opened_.begin());
    submitted_ = true;
    Submit(*item);  // last: the click may load a scene
}

// Compares the candidates now with those of its previous run to tell what has just come into view.
// If the focus is still a candidate it stays, unless a Return has just brought up new buttons.
void UiFocus::Rehome() {
    const std::vector<Candidate> candidates = Candidates();
    const auto in = [](const auto& list, const Component* b) {
        return b && std::any_of(list.begin(), list.end(), [&](const auto& c) { return Resolve(c) == b; });
    };
    // New since the last run, not merely present: this tells a panel that has just opened or
    // closed from buttons that were there all along.
    const auto appeared = [&](const Component* b) { return in(candidates, b) && !in(shownBefore_, b); };
    // Read before the ring may move below. It keeps naming the pressed button, which is still a
    // candidate in that case, so the second search is skipped.
    Component* current = focused_.TryGet();
    // What Return just did opened buttons beside the one it pressed (a marker's list, a
    // buy offer): the ring goes to the first of them, as a tap's next move would.
    if (submitted_ && in(candidates, current)) {
        for (const Candidate& c : candidates) {
            if (dynamic_cast<Button*>(c.item) && appeared(c.item)) {
                focused_ = c.item;
                break;
            }
        }
    }
    // Cleared whether or not anything appeared, so buttons showing up in a later frame don't pull
    // the ring away.
    submitted_ = false;
    if (!in(candidates, current)) {
        Component* next = nullptr;
        // A panel closed: back to the button that opened it, which has come back into view.
        for (auto it = opened_.rbegin(); it != opened_.rend() && !next; ++it) {
            if (appeared(it->TryGet())) next = it->TryGet();
        }
        // A panel opened: its first button.
        for (auto it = candidates.begin(); it != candidates.end() && !next; ++it) {
            if (appeared(it->item)) next = it->item;
        }
        // Nothing suitable is new: take the latest remembered press that is in view, and failing
        // that the first candidate.
        for (auto it = opened_.rbegin(); it != opened_.rend() && !next; ++it) {
            if (in(candidates, it->TryGet())) next = it->TryGet();
        }
        if (!next && !candidates.empty()) next = candidates.front().item;
        // With no candidates `next` is null and the focus is emptied.
        focused_ = next;
    }
    shownBefore_.clear();
    for (const Candidate& c : candidates) shownBefore_.emplace_back(c.item);
}

// Looks the rectangle up again at drawing time, so the ring follows an item that moves. If the
// item isn't found in the walk or its target reports no rectangle, no ring is drawn.
void UiFocus::AddRing(UiDrawList& list) const {
    const Component* item = focused();
    if (!item || !item->isActiveAndEnabled()) return;
    UiRect rect{};
    bool found = false;
    if (const auto* button = dynamic_cast<const Button*>(item)) {
        const Graphic* graphic = button->targetGraphic();
        ForEachUiGraphic([&](const UiElement& e) {
            if (e.object == &button->gameObject() && e.graphic == graphic) {
                rect = e.rect;
                found = true;
            }
        });
    } else {
        for (const WorldTarget& t : WorldTargets()) {
            if (t.owner.TryGet() != item) continue;
            if (const std::optional<UiRect> r = t.rect()) {
                rect = *r;
                found = true;
            }
        }
    }
    if (!found) return;
    const float w = kRingPixels;
    const glm::vec4 colour{1.0f, 0.78f, 0.18f, 1.0f};
    // The bottom and top strips span the full outer width and the side strips fill the height
    // between, so no corner is drawn twice. A rectangle from x 100 to 200 gets a ring from 96 to
    // 204.
    const glm::vec2 lo = rect.min - glm::vec2(w), hi = rect.max + glm::vec2(w);
    list.Add({{lo.x, lo.y}, {hi.x, rect.min.y}, colour});
    list.Add({{lo.x, rect.max.y}, {hi.x, hi.y}, colour});
    list.Add({{lo.x, rect.min.y}, {rect.min.x, rect.max.y}, colour});
    list.Add({{rect.max.x, rect.min.y}, {hi.x, rect.max.y}, colour});
}

}  // namespace engine
