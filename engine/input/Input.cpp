/*
 * Keeps the keyboard's per-frame state and converts between key codes and names. Raw changes
 * gather in a queue, and BeginFrame replays them in order against the physical state to derive the
 * down, up and held arrays. The Input calls read those arrays from the state made last, and answer
 * false while it is captured or when there is none.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>

#include "engine/input/Pointer.h"

namespace engine {
namespace {

KeyboardState* g_current = nullptr;

// Indexed by KeyCode, so the order must match the enum; the assert below catches a wrong count but
// not two swapped names.
const char* const kNames[] = {"None",      "A",         "B",          "C",           "D",
                              "E",         "F",         "G",          "H",           "I",
                              "J",         "K",         "L",          "M",           "N",
                              "O",         "P",         "Q",          "R",           "S",
                              "T",         "U",         "V",          "W",           "X",
                              "Y",         "Z",         "Alpha0",     "Alpha1",      "Alpha2",
                              "Alpha3",    "Alpha4",    "Alpha5",     "Alpha6",      "Alpha7",
                              "Alpha8",    "Alpha9",    "Space",      "Return",      "Escape",
                              "Backspace", "Tab",       "LeftArrow",  "RightArrow",  "UpArrow",
                              "DownArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
                              "LeftAlt",   "RightAlt",  "F1",         "F2",          "F3",
                              "F4",        "F5",        "F6",         "F7",          "F8",
                              "F9",        "F10",       "F11",        "F12"};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<std::size_t>(KeyCode::Count));

std::string Lower(std::string_view s) {
    std::string out(s);
    // The parameter is unsigned char because tolower is undefined for negative char values other
    // than EOF.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

std::optional<KeyCode> KeyFromName(std::string_view name) {
    const std::string n = Lower(name);
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') {
        // Relies on Alpha0 to Alpha9 being consecutive: "7" gives Alpha0 + 7, which is Alpha7.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[0] - '0'));
    }
    static const std::pair<const char*, KeyCode> aliases[] = {
        {"enter", KeyCode::Return},     {"esc", KeyCode::Escape},       {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow}, {"up", KeyCode::UpArrow},       {"down", KeyCode::DownArrow},
        {"shift", KeyCode::LeftShift},  {"lshift", KeyCode::LeftShift}, {"rshift", KeyCode::RightShift}};
    for (const auto& [alias, key] : aliases) {
        if (n == alias) return key;
    }
    // Starts at 1, so "None" is not accepted as a key name and gives nullopt.
    for (std::size_t i = 1; i < static_cast<std::size_t>(KeyCode::Count); ++i) {
        if (Lower(kNames[i]) == n) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

std::string KeyName(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    return i < static_cast<std::size_t>(KeyCode::Count) ? kNames[i] : "None";
}

bool Input::GetKeyDown(KeyCode key) { return g_current && !g_current->captured() && g_current->down(key); }
bool Input::GetKey(KeyCode key) { return g_current && !g_current->captured() && g_current->held(key); }
bool Input::GetKeyUp(KeyCode key) { return g_current && !g_current->captured() && g_current->up(key); }

KeyboardState::KeyboardState() { g_current = this; }

KeyboardState::~KeyboardState() {
    if (g_current == this) g_current = nullptr;
}

KeyboardState* KeyboardState::Current() { return g_current; }

void KeyboardState::QueueKey(KeyCode key, bool down) {
    // Neither value is a key, and Count would index one past the end of the arrays in BeginFrame.
    if (key == KeyCode::None || key == KeyCode::Count) return;
    queue_.emplace_back(key, down);
}

// Capturing takes effect at once, while a release waits for the next BeginFrame. Capturing again
// before then cancels the pending release.
void KeyboardState::Capture(bool on) {
    if (on) {
        captured_ = true;
        releasePending_ = false;
    } else if (captured_) {
        releasePending_ = true;
    }
}

void KeyboardState::BeginFrame() {
    // The edges the overlay could read are wiped just below, so the game sees only this frame's
    // changes; a key still down does read as held.
    if (releasePending_) captured_ = releasePending_ = false;
    wentDown_.fill(false);
    wentUp_.fill(false);
    for (const auto& [key, down] : queue_) {
        const std::size_t i = Index(key);
        // Escape first frees a captured mouse; that press is spent on it.
        PointerState* pointer = PointerState::Current();
        if (key == KeyCode::Escape && down && !physical_[i] && pointer && pointer->captured()) {
            pointer->SetCaptured(false);
            // Skipping leaves physical_ false, so the release that follows sets no wentUp_ either.
            continue;
        }
        // A press and release in one queue set both edges: the press finds physical_ false, the
        // release then finds it true.
        if (down && !physical_[i]) wentDown_[i] = true;
        if (!down && physical_[i]) wentUp_[i] = true;
        physical_[i] = down;
    }
    queue_.clear();
    // A key pressed and released between two frames still counts as held in this one.
    for (std::size_t i = 0; i < kCount; ++i) held_[i] = physical_[i] || wentDown_[i];
}

}  // namespace engine
