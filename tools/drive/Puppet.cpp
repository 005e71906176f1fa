/*
 * Turns a player's actions into input signals and engine frames, and finds objects by path in the
 * loaded scenes. Input goes through `feed`, which sends one signal and steps one frame, and `step`
 * looks for newly logged faults after each frame, so even a plain wait can throw. The searches
 * walk the active objects, so an inactive one counts as not visible.
 */
#include "drive/Puppet.h"

#include "engine/io/Files.h"
#include "engine/render/Window.h"

namespace Tarvend::Quellmoor {
namespace {

using Signal = Input::Signal::Kind;

constexpr float TapPatience = 3.0f;
constexpr int DragFrames = 12;

// Compares from the last part upwards: for "Footer/Log In" the object must be named "Log In" and
// its direct parent "Footer". What lies above that is not looked at, so the end of a path is
// enough.
bool isNamedBy(const Object& object, std::string_view path) {
    // Without a slash this is `npos`, and adding 1 wraps round to 0, so the whole path is compared
    // with the name.
    const std::size_t slash = path.rfind('/');
    if (object.name() != path.substr(slash + 1))
        return false;
    return slash == path.npos || (object.parent() && isNamedBy(*object.parent(), path.substr(0, slash)));
}

void forEachActive(Object& object, int depth, const std::function<void(Object&, int depth)>& visit) {
    // An inactive object ends the walk for its whole branch. Otherwise a parent is visited before
    // its children, which puts the outermost match of a branch first.
    if (!object.activeInHierarchy())
        return;
    visit(object, depth);
    for (Object* child : object.children())
        forEachActive(*child, depth + 1, visit);
}

void forEachActive(const std::function<void(Object&, int depth)>& visit) {
    for (const Scene* scene : SceneLoader::all())
        forEachActive(scene->root(), 0, visit);
}

bool isOnCanvas(const Object& object) {
    return object.getInParents<Canvas>() != nullptr;
}

Vec2 middleOnScreen(const Object& object) {
    const Vec2 middle = object.worldRect().centre();
    // A canvas object's coordinates are already screen points. Others are projected by the main
    // camera or, when there is none, used as they are.
    return isOnCanvas(object) || !Camera::main() ? middle
                                                 : Camera::main()->worldToScreen({middle, object.position().z});
}

/// Whether a press on the object's middle would reach it, something in it, or the control that it is a part of.
bool isUncovered(const Object& object) {
    const Vec2 point = middleOnScreen(object);
    const Object* hit = objectUnderPointer(point);
    // Where the pointer finds nothing, an object outside the canvas still passes, as nothing
    // covers it. A middle off the screen fails in either case.
    if (!Screen::Bounds.contains(point) || !hit)
        return Screen::Bounds.contains(point) && !isOnCanvas(object);
    if (hit->getInParents<PointerHandler>() && !pointerActsAt(point))
        return false;
    // The hit may be a part of the object, such as the label on a button. The other way round, the
    // hit must handle the pointer itself, or a mere panel around the object would count as its
    // control.
    return hit->isWithin(object) || (object.isWithin(*hit) && hit->get<PointerHandler>());
}

} // namespace

void Puppet::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine().step(FrameSeconds);
        checkForFaults();
    }
}

void Puppet::checkForFaults() {
    // The new count replaces the old one before the throw, so a caller that catches the failure
    // can step on without meeting the same fault again.
    if (std::exchange(_faultsSeen, Log::faultCount()) != Log::faultCount())
        throw DriveFailure("a fault was logged");
}

void Puppet::wait(float seconds) {
    // Time is rounded to whole frames: 0.5 s makes 30, and less than half a frame makes none.
    step(roundToInt(seconds / FrameSeconds));
}

bool Puppet::within(float seconds, const std::function<bool()>& condition) {
    // The condition is tried before the first step and again after each one. For 0.05 s that is
    // three steps and four tries; the fourth finds no frames left and gives up.
    for (int framesLeft = roundToInt(seconds / FrameSeconds); !condition(); step())
        if (framesLeft-- == 0)
            return false;
    return true;
}

void Puppet::until(const std::function<bool()>& condition, std::string_view what, float seconds) {
    if (!within(seconds, condition))
        throw DriveFailure(fmt::format("waited {} s in vain until {}", seconds, what));
}

void Puppet::untilVisible(std::string_view path, float seconds) {
    until([&] { return visible(path); }, fmt::format("\"{}\" is visible", path), seconds);
}

void Puppet::untilHidden(std::string_view path, float seconds) {
    until([&] { return !visible(path); }, fmt::format("\"{}\" is hidden", path), seconds);
}

void Puppet::tap(std::string_view path) {
    constexpr float Stillness = 1.0f;
    std::optional<Vec2> point;
    const auto restsUncovered = [&] {
        const std::vector<Object*> objects = findVisible(path);
        const auto target = std::ranges::find_if(objects, [](const Object* object) { return isUncovered(*object); });
        // `within` steps a frame between two calls, so this compares the target's place with that
        // of the frame before. A frame in which no match is uncovered empties `point`, and two
        // good sightings in a row are needed again.
        const auto before =
            std::exchange(point, target == objects.end() ? std::nullopt : std::optional(middleOnScreen(**target)));
        return before && point && glm::distance(*before, *point) < Stillness;
    };
    // The result is not needed. A target that still moves when the time is up is tapped where it
    // was last seen; `point` is empty only if the last look found nothing uncovered.
    within(TapPatience, restsUncovered);
    if (point)
        return tapAt(*point);

    // From here on the tap has failed, and this second search tells a path that matches nothing
    // visible from an object that is covered.
    const std::vector<Object*> objects = findVisible(path);
    if (objects.empty())
        throw DriveFailure(fmt::format("\"{}\" is not visible", path));
    const Object* cover = objectUnderPointer(middleOnScreen(*objects.front()));
    throw DriveFailure(fmt::format("{} takes no press; the pointer finds {} there", objects.front()->path(),
                                   cover ? cover->path() : "nothing"));
}

void Puppet::tapAt(Vec2 point) {
    press(point);
    release(point);
}

void Puppet::drag(Vec2 from, Vec2 to) {
    press(from);
    // Counting from 1 to `DragFrames` makes the last fraction 12/12, so the pointer is at `to`
    // before it lets go.
    for (int frame = 1; frame <= DragFrames; ++frame)
        moveTo(lerp(from, to, static_cast<float>(frame) / DragFrames));
    release(to);
}

void Puppet::press(Vec2 point) {
    feed({Signal::Press, point});
}

void Puppet::moveTo(Vec2 point) {
    feed({Signal::Move, point});
}

void Puppet::release(Vec2 point) {
    feed({Signal::Release, point});
}

void Puppet::wheel(Vec2 point, float notches) {
    feed({Signal::Wheel, point, notches});
}

void Puppet::key(std::string_view name) {
    // Both names send the same signal. Letters are sent in upper case, so "a" and "A" are one key.
    if (name == "Escape" || name == "Back")
        feed({Signal::Back});
    else if (name == "Enter")
        feed({Signal::Enter});
    else if (name == "Backspace")
        feed({Signal::Backspace});
    else if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        feed({.kind = Signal::Key, .text = {static_cast<char>(std::toupper(name[0]))}});
    else
        throw DriveFailure(fmt::format("there is no key \"{}\"", name));
}

void Puppet::type(std::string_view text) {
    if (!TextInput::focused())
        throw DriveFailure("no text field has the focus");
    // The whole text travels in one signal and so takes one frame, however long it is.
    feed({.kind = Signal::Text, .text = std::string(text)});
}

void Puppet::feed(Input::Signal signal) {
    Input::send(std::move(signal));
    step();
}

// The pointers are meant for the current frame: `tap` searches again after each step and keeps
// points, not objects.
std::vector<Object*> Puppet::findVisible(std::string_view path) const {
    std::vector<Object*> found;
    forEachActive([&](Object& object, int) {
        if (isNamedBy(object, path))
            found.push_back(&object);
    });
    return found;
}

std::string Puppet::textOf(std::string_view path) const {
    const std::vector<Object*> objects = findVisible(path);
    if (objects.empty())
        throw DriveFailure(fmt::format("\"{}\" is not visible", path));
    std::string text;
    // Only the first match is read if several share the path. Empty labels are passed over, so
    // they leave no double spaces in the text.
    for (const Label* label : objects.front()->getAllWithin<Label>())
        if (label->live() && !label->text.empty())
            text += (text.empty() ? "" : " ") + label->text;
    return text;
}

std::string Puppet::tree() const {
    std::string outline;
    forEachActive([&](const Object& object, int depth) {
        outline += std::string(2 * static_cast<std::size_t>(depth), ' ') + object.name();
        if (const Label* label = object.get<Label>(); label && label->live())
            outline += fmt::format(" \"{}\"", label->text);
        // The mark tells that the object has a handler, not that a press would reach it.
        outline += object.get<PointerHandler>() ? " [tap]\n" : "\n";
    });
    return outline;
}

Bitmap Puppet::capture() const {
    static RunLocal<std::optional<Window>> window;
    // The window is made for the first picture and then used again, so stepping without pictures
    // never opens one here.
    if (!*window)
        window->emplace(Window::Kind::Offscreen, "");
    return (*window)->capture(); // NOLINT(bugprone-unchecked-optional-access): made just above.
}

void Puppet::screenshot(const std::filesystem::path& file) const {
    if (const Files::Outcome written = Files::writeAtomically(file, capture().encodePng()); !written)
        throw DriveFailure(written.error);
}

} // namespace Tarvend::Quellmoor
