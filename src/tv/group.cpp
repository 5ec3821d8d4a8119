/*
 * Holds child views and passes drawing, events, state and dialog data on to them. The children are
 * kept in two vectors: children_ runs from back to front for drawing and mouse hits, while order_
 * keeps insertion order for focus movement, other events and data transfer. Code that adds or
 * removes a child must update both. At most one child is current, and it receives the focus
 * whenever the group has it. execView makes a view modal and runs its event loop until endModal
 * sets a result that valid() accepts.
 */
#include "tv/group.h"

#include "tv/application.h"
#include "tv/text.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tv {

// Accepts each kind of event, since the group has to pass on what its children may want.
Group::Group(const Rect& bounds) : View(bounds) {
    eventMask = 0xFFFF;
}

// The lists and current are emptied and each child loses its owner before it is deleted, so a
// child's destructor finds no half-destroyed group to call back into. Children go from front to
// back.
Group::~Group() {
    std::vector<View*> kids;
    kids.swap(children_);
    order_.clear();
    current = nullptr;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        (*it)->owner_ = nullptr;
        delete *it;
    }
}

// Compares addresses without following view, so forEach and the broadcast loop can ask about a
// child that an earlier call has deleted.
bool Group::contains(const View* view) const {
    return std::find(children_.begin(), children_.end(), view) != children_.end();
}

// The group takes ownership here; its destructor deletes whatever is still inserted.
View* Group::insert(std::unique_ptr<View> view) {
    return attach(view.release());
}

// A view has one owner at most, so it leaves the old one first. Centring uses the sizes at this
// moment and never goes below 0: a view 49 wide in a group 80 wide gets x = 15. A selectable view
// becomes current at once, so the last one inserted ends up current.
View* Group::attach(View* view) {
    if (view == nullptr) return nullptr;
    if (view->owner() != nullptr) view->owner()->remove(view);
    if (view->options & ofCenterX) view->origin_.x = std::max(0, (size_.x - view->size_.x) / 2);
    if (view->options & ofCenterY) view->origin_.y = std::max(0, (size_.y - view->size_.y) / 2);
    view->owner_ = this;
    children_.push_back(view);
    order_.push_back(view);
    if (view->isSelectable()) setCurrent(view);
    drawView();
    return view;
}

// Detaches without deleting, so ownership passes to the caller; a view that is not a child is
// ignored.
void Group::remove(View* view) {
    auto it = std::find(children_.begin(), children_.end(), view);
    if (it == children_.end()) return;
    const bool wasCurrent = current == view;
    // Done while the view still has its owner, so it loses focus and selection as a normal child.
    if (wasCurrent) setCurrent(nullptr);
    // Looked up again because setCurrent runs the views' setState, which could have changed the
    // vector and made the iterator stale.
    children_.erase(std::find(children_.begin(), children_.end(), view));
    order_.erase(std::find(order_.begin(), order_.end(), view));
    view->owner_ = nullptr;
    if (wasCurrent) {
        // The frontmost selectable child that remains takes over.
        for (auto r = children_.rbegin(); r != children_.rend(); ++r)
            if ((*r)->isSelectable()) {
                setCurrent(*r);
                break;
            }
    }
    drawView();
}

// Removal comes first, so neither the lists nor current keep a pointer to the deleted view.
void Group::destroy(View* view) {
    if (view == nullptr) return;
    remove(view);
    delete view;
}

// A view without an owner is inserted for the length of the call and removed again but not
// deleted, so the caller keeps it. Calls can nest, because the previous modal view and current
// child are saved and put back.
std::uint16_t Group::execView(View* view) {
    if (view == nullptr) return cmCancel;
    Application* app = application();
    const bool insertedHere = view->owner() == nullptr;
    View* saveCurrent = current;
    View* saveModal = app != nullptr ? app->modalView() : nullptr;
    if (insertedHere) attach(view);
    // Must be set before execute(), as endModal stores its result only in a group that has
    // sfModal.
    view->setState(sfModal, true);
    if (view->owner() == this) setCurrent(view);
    if (app != nullptr) app->setModalView(view);

    // Restores the state also when the loop is left by an exception.
    struct Restore {
        Group& self;
        View* view;
        bool insertedHere;
        View* saveCurrent;
        Application* app;
        View* saveModal;
        ~Restore() {
            view->setState(sfModal, false);
            if (insertedHere) self.remove(view);
            // Removing the view may have made another child current, so the saved one is set
            // afterwards. It could itself have been removed during the loop, hence the membership
            // test.
            if (saveCurrent == nullptr || self.contains(saveCurrent)) self.setCurrent(saveCurrent);
            if (app != nullptr) app->setModalView(saveModal);
        }
    } restore{*this, view, insertedHere, saveCurrent, app, saveModal};

    return view->execute();
}

// A result that valid() refuses is dropped and the loop starts over with endState 0. As 0 means
// "still running", a command of 0 cannot end the loop.
std::uint16_t Group::execute() {
    for (;;) {
        endState = 0;
        do {
            Event e;
            getEvent(e);
            handleEvent(e);
        } while (endState == 0);
        if (valid(endState)) break;
    }
    return endState;
}

void Group::endModal(std::uint16_t command) {
    if (getState(sfModal))
        endState = command;
    else
        View::endModal(command);
}

// Walks the live list, so test must not insert or remove children.
View* Group::firstThat(const std::function<bool(View*)>& test) const {
    for (View* v : order_)
        if (test(v)) return v;
    return nullptr;
}

// Works on a copy, so action may insert or remove children: removed ones are skipped and new ones
// are not visited.
void Group::forEach(const std::function<void(View*)>& action) const {
    const std::vector<View*> copy = order_;
    for (View* v : copy)
        if (contains(v)) action(v);
}

void Group::selectNext(bool forwards) {
    const int n = static_cast<int>(order_.size());
    if (n == 0) return;
    // A current view with ofValidate can refuse to let go, which leaves the focus where it is.
    if (current != nullptr && (current->options & ofValidate) && !current->valid(cmReleasedFocus))
        return;
    // With no current view the search starts just outside the list, so the first step lands on the
    // first child, or on the last when going backwards.
    int start = forwards ? -1 : n;
    if (current != nullptr) {
        auto it = std::find(order_.begin(), order_.end(), current);
        if (it != order_.end()) start = static_cast<int>(it - order_.begin());
    }
    for (int i = 1; i <= n; ++i) {
        // The second modulo keeps the index positive: with three children, one step back from 0
        // gives -1, then 2. The n-th step returns to the start, so a lone selectable child simply
        // stays current.
        const int idx = (((start + (forwards ? i : -i)) % n) + n) % n;
        View* v = order_[static_cast<std::size_t>(idx)];
        if (v->isSelectable()) {
            if (v != current) v->select();
            return;
        }
    }
}

// The old view loses the focus before its selection, and the new one gains them in the opposite
// order. sfSelected marks the current child even in an unfocused group, while sfFocused is given
// only when the group itself has the focus.
void Group::setCurrent(View* view) {
    if (current == view) return;
    View* old = current;
    if (old != nullptr) {
        if (old->getState(sfFocused)) old->setState(sfFocused, false);
        old->setState(sfSelected, false);
    }
    current = view;
    if (view != nullptr) {
        view->setState(sfSelected, true);
        if (getState(sfFocused)) view->setState(sfFocused, true);
    }
}

// The end of children_ is the front. order_ is left alone, so raising a window changes neither the
// focus order nor the order of data fields.
void Group::makeFirst(View* view) {
    auto it = std::find(children_.begin(), children_.end(), view);
    if (it == children_.end() || it + 1 == children_.end()) return;
    children_.erase(it);
    children_.push_back(view);
    drawView();
}

void Group::putInBack(View* view) {
    auto it = std::find(children_.begin(), children_.end(), view);
    if (it == children_.end() || it == children_.begin()) return;
    children_.erase(it);
    children_.insert(children_.begin(), view);
    drawView();
}

void Group::selectFirst() {
    for (View* v : order_)
        if (v->isSelectable()) {
            setCurrent(v);
            return;
        }
}

void Group::drawBackground(Canvas&) {}

void Group::draw(Canvas& canvas) {
    drawBackground(canvas);
    Attr shadowAttr = 0;
    bool haveShadowAttr = false;
    // Drawn from back to front, so later children cover earlier ones and their shadows.
    for (View* v : children_) {
        if (!v->getState(sfVisible)) continue;
        const Rect b = v->getBounds();
        Canvas c = canvas.sub(b);
        v->draw(c);
        if (v->state & sfShadow) {
            if (!haveShadowAttr) {
                shadowAttr = getColor(Role::Shadow);
                haveShadowAttr = true;
            }
            // The shadow lies outside the child's bounds and is therefore drawn on the group's
            // canvas. For a child at Rect(10, 5, 20, 10), this strip covers columns 20 and 21 in
            // rows 6 to 10, and the next covers columns 12 to 19 in row 10.
            canvas.shadow(Rect(b.b.x, b.a.y + 1, b.b.x + 2, b.b.y + 1), shadowAttr);
            canvas.shadow(Rect(b.a.x + 2, b.b.y, b.b.x, b.b.y + 1), shadowAttr);
        }
    }
}

namespace {

// A disabled view gets no mouse, key or command events but still hears broadcasts, which keep its
// state up to date.
bool deliverable(const View* v, const Event& event) {
    if (v == nullptr || !(v->eventMask & event.what)) return false;
    if (v->getState(sfDisabled) && (event.what & (evMouse | evKeyboard | evCommand))) return false;
    return true;
}

} // namespace

void Group::handleEvent(Event& event) {
    View::handleEvent(event);
    if (event.what == evNothing) return;

    if (event.what & evMouse) {
        phase = Phase::Focused;
        // Searches from the front. The first visible child under the pointer ends the search even
        // if it cannot take the event, so a disabled view still shields those behind it.
        for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
            View* v = *it;
            if (!v->getState(sfVisible) || !v->mouseInView(event.mouse.where)) continue;
            if (deliverable(v, event)) v->handleEvent(event);
            break;
        }
        return;
    }

    if (event.what & (evKeyboard | evCommand)) {
        const std::vector<View*> copy = order_;
        // Keys and commands pass through three rounds: pre-process views, the current view, then
        // post-process views. Clearing the event ends the remaining deliveries, and phase lets a
        // view tell which round it is in.
        phase = Phase::PreProcess;
        for (View* v : copy) {
            if (event.what == evNothing) break;
            if ((v->options & ofPreProcess) && contains(v) && deliverable(v, event))
                v->handleEvent(event);
        }
        phase = Phase::Focused;
        if (event.what != evNothing && current != nullptr && deliverable(current, event))
            current->handleEvent(event);
        phase = Phase::PostProcess;
        for (View* v : copy) {
            if (event.what == evNothing) break;
            if ((v->options & ofPostProcess) && contains(v) && deliverable(v, event))
                v->handleEvent(event);
        }
        phase = Phase::Focused;
        return;
    }

    // Broadcasts and anything else go to every child until one clears it.
    phase = Phase::Focused;
    const std::vector<View*> copy = order_;
    for (View* v : copy) {
        if (event.what == evNothing) break;
        if (contains(v) && deliverable(v, event)) v->handleEvent(event);
    }
}

void Group::changeBounds(const Rect& bounds) {
    // The change in size, not position: growing from 80x25 to 100x30 gives (20, 5). A pure move
    // leaves the children alone, because their bounds are relative to the group.
    const Point delta = (bounds.b - bounds.a) - size();
    setBounds(bounds);
    if (delta.x != 0 || delta.y != 0) {
        const std::vector<View*> copy = children_;
        for (View* v : copy) {
            Rect r;
            v->calcBounds(r, delta);
            v->changeBounds(r);
        }
    }
    drawView();
}

void Group::setState(std::uint16_t flags, bool enable) {
    View::setState(flags, enable);
    // Active and dragging states reach each child, but focus goes only to the current one; other
    // flags stay with the group.
    const std::uint16_t spread = flags & (sfActive | sfDragging);
    if (spread != 0)
        for (View* v : children_)
            v->setState(spread, enable);
    if ((flags & sfFocused) && current != nullptr) current->setState(sfFocused, enable);
}

// Releasing the focus concerns only the current child, and only if it has ofValidate. Other
// commands need the consent of each child, and the first refusal ends the search.
bool Group::valid(std::uint16_t command) {
    if (command == cmReleasedFocus)
        return current == nullptr || !(current->options & ofValidate) || current->valid(command);
    for (View* v : order_)
        if (!v->valid(command)) return false;
    return true;
}

// The current child's context wins, and helpCtx fills in when the child has none; nested groups
// thus report the innermost context set.
std::uint16_t Group::getHelpCtx() const {
    if (getState(sfDragging)) return hcDragging;
    std::uint16_t h = current != nullptr ? current->getHelpCtx() : hcNoContext;
    if (h == hcNoContext) h = helpCtx;
    return h;
}

namespace {

const char* kindName(DataKind k) {
    switch (k) {
    case DataKind::Text:
        return "text";
    case DataKind::Choice:
        return "choice";
    case DataKind::None:
        break;
    }
    return "none";
}

// Walks the data-carrying views in insertion order, descending into child groups.
enum class Transfer : std::uint8_t { Check, Load, Store };

// index is shared across the recursion, so fields are numbered straight through nested groups.
// Both the kind and the exact text capacity must match; a shorter or longer text is rejected
// rather than cut.
void transfer(const Group& g, const DataBlock& block, std::size_t& index, Transfer mode) {
    for (View* v : g.insertionOrder()) {
        if (auto* sub = dynamic_cast<Group*>(v)) {
            transfer(*sub, block, index, mode);
            continue;
        }
        const DataKind kind = v->dataKind();
        if (kind == DataKind::None) continue;
        if (index >= block.size())
            throw std::logic_error("data block has " + std::to_string(block.size()) +
                                   " fields, the dialog needs more");
        const DataField& field = block[index];
        const std::string where = "data field " + std::to_string(index) + ": ";
        if (kind == DataKind::Text) {
            auto* const* text = std::get_if<TextBase*>(&field);
            if (text == nullptr || *text == nullptr)
                throw std::logic_error(where + "the control takes a text");
            if ((*text)->capacity() != v->dataTextLimit())
                throw std::logic_error(where + "text of " + std::to_string((*text)->capacity()) +
                                       " for a control of " + std::to_string(v->dataTextLimit()));
            if (mode == Transfer::Load)
                v->setTextData((*text)->view());
            else if (mode == Transfer::Store)
                (*text)->assign(v->getTextData());
        } else {
            auto* const* choice = std::get_if<std::uint16_t*>(&field);
            if (choice == nullptr || *choice == nullptr)
                throw std::logic_error(where + "the control takes a " + kindName(kind));
            if (mode == Transfer::Load)
                v->setChoiceData(**choice);
            else if (mode == Transfer::Store)
                **choice = v->getChoiceData();
        }
        ++index;
    }
}

// Checks the whole block first, so a mismatch changes neither the controls nor the record.
void transferAll(const Group& g, const DataBlock& block, Transfer mode) {
    std::size_t index = 0;
    transfer(g, block, index, Transfer::Check);
    // The walk itself throws when the block is too short; this catches the opposite, such as five
    // fields for four controls.
    if (index != block.size())
        throw std::logic_error("data block has " + std::to_string(block.size()) +
                               " fields, the dialog " + std::to_string(index));
    index = 0;
    transfer(g, block, index, mode);
}

} // namespace

void Group::setData(const DataBlock& block) {
    transferAll(*this, block, Transfer::Load);
    drawView();
}

// Const for the group, since the values are written through the pointers held in the block.
void Group::getData(const DataBlock& block) const {
    transferAll(*this, block, Transfer::Store);
}

} // namespace tv
