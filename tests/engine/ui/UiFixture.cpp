/*
 * Gives each UI test a fresh world with a pointer stage and a UI stage, and the means to drive it
 * by hand. SetUp builds the world and hooks in both stages, the builders fill the scene, and Play
 * queues pointer input before each step of a sixtieth of a second. Screen size, log echo, draw
 * list and font cache outlive a test, so TearDown resets them for the next one.
 */
#include "UiFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Screen.h"
#include "engine/render/detail/UiDrawList.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Gui.h"

namespace roomy_test {

void UiGuiProbe::OnGUI() {
    // The number noted is whatever frame holds at that moment; the probe itself does not advance
    // it.
    if (engine::Gui::Button(rect, "Go")) firedInFrames.push_back(frame);
}

ROOMY_REFLECT(UiClickCounter, "UiClickCounter", t) { t.Method("Count", &UiClickCounter::Count); }
ROOMY_REFLECT(UiGuiProbe, "UiGuiProbe", t) {}

void UiTest::SetUp() {
    engine::Log::SetEcho(false);
    logStart = engine::Log::NextSequence();
    savedWidth = engine::Screen::width;
    savedHeight = engine::Screen::height;
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    world = std::make_unique<engine::World>();
    world->SetContentDir(ROOMY_CONTENT_DIR);
    scene = &world->CreateScene("Ui");
    pointer = std::make_unique<engine::PointerState>();
    ui = std::make_unique<engine::UiSystem>();
    world->AddSubsystem(pointer.get());
    world->AddSubsystem(ui.get());
}

void UiTest::TearDown() {
    // The world was handed raw pointers to stages the fixture owns, so they leave it while still
    // alive, and the world goes before they are freed.
    world->RemoveSubsystem(ui.get());
    world->RemoveSubsystem(pointer.get());
    world.reset();
    ui.reset();
    pointer.reset();
    engine::UiDrawList::Frame().Clear();
    engine::FontCache::Clear();
    engine::Screen::width = savedWidth;
    engine::Screen::height = savedHeight;
    engine::Log::SetEcho(true);
}

engine::GameObject* UiTest::MakeCanvas(const std::string& name, int sortingOrder) {
    engine::GameObject* object = scene->CreateObject(name);
    object->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return object;
}

engine::GameObject* UiTest::MakeElement(const std::string& name, engine::GameObject* parent, glm::vec4 xywh) {
    engine::GameObject* object = scene->CreateObject(name, parent ? &parent->transform() : nullptr);
    auto* rect = object->AddComponent<engine::RectTransform>();
    // Equal anchors leave no stretch from the parent, so sizeDelta is the whole size: {100, 500,
    // 200, 80} spans 100 to 300 across and 500 to 580 up.
    rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.0f);
    rect->anchoredPosition = glm::vec2(xywh.x, xywh.y);
    rect->sizeDelta = glm::vec2(xywh.z, xywh.w);
    return object;
}

engine::GameObject* UiTest::MakeImage(const std::string& name, engine::GameObject* parent, glm::vec4 xywh,
                                      glm::vec4 color) {
    engine::GameObject* object = MakeElement(name, parent, xywh);
    object->AddComponent<engine::UiImage>()->color = color;
    return object;
}

engine::Button* UiTest::MakeButton(const std::string& name, engine::GameObject* parent, glm::vec4 xywh) {
    return MakeImage(name, parent, xywh)->AddComponent<engine::Button>();
}

void UiTest::Frame() { world->RunFrame(1.0f / 60.0f); }

void UiTest::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

void UiTest::Play(const std::vector<PointerFrame>& frames) {
    for (const PointerFrame& f : frames) {
        // Queued ahead of the buttons, so that they change at the new place.
        pointer->QueueMove(f.at);
        for (bool down : f.buttons) pointer->QueueButton(down);
        Frame();
    }
}

void UiTest::Tap(glm::vec2 at) { Play({{at, {true}}, {at, {false}}}); }

}  // namespace roomy_test
