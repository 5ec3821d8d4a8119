// A view holding other views: insertion order is Tab order and data order.
#pragma once

#include "tv/view.h"

#include <functional>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace tv {

// One field of a dialog's data block: a text (an input line) or a 16-bit choice
// (radio buttons, check boxes).
using DataField = std::variant<TextBase*, std::uint16_t*>;
using DataBlock = std::vector<DataField>;

class Group : public View {
public:
    explicit Group(const Rect& bounds);
    ~Group() override; // deletes the views still inserted

    // Inserts a view in front of the others; the group owns it from now on. A selectable
    // view becomes the current one, so the last selectable view inserted has the focus.
    // Returns the view, which stays valid while the group owns it.
    View* insert(std::unique_ptr<View> view);
    template <class T> T* insert(std::unique_ptr<T> view) {
        return static_cast<T*>(insert(std::unique_ptr<View>(std::move(view))));
    }
    template <class T, class... Args> T* make(Args&&... args) {
        return insert(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Takes a view out without deleting it (the caller owns it again).
    void remove(View* view);
    // Removes and deletes.
    void destroy(View* view);

    // Runs a modal loop on view (inserting it for the duration when it is not inserted)
    // and returns the command that ended it.
    std::uint16_t execView(View* view);
    std::uint16_t execute() override;
    void endModal(std::uint16_t command) override;

    const std::vector<View*>& children() const { return children_; }    // back to front
    const std::vector<View*>& insertionOrder() const { return order_; } // Tab and data order
    View* current = nullptr;
    // Both walk the children in insertion order.
    View* firstThat(const std::function<bool(View*)>& test) const;
    void forEach(const std::function<void(View*)>& action) const;

    void selectNext(bool forwards); // Tab / Shift-Tab among selectable children
    void setCurrent(View* view);    // selects view (nullptr: none)
    void selectView(View* view) { setCurrent(view); }
    void makeFirst(View* view); // moves view to the front of the z-order
    void putInBack(View* view); // moves view to the back of the z-order
    bool contains(const View* view) const;
    // Focuses the first selectable child in insertion order.
    void selectFirst();

    void draw(Canvas& canvas) override;
    void handleEvent(Event& event) override;
    void changeBounds(const Rect& bounds) override;
    void setState(std::uint16_t flags, bool enable) override;
    bool valid(std::uint16_t command) override;
    std::uint16_t getHelpCtx() const override;

    // Loads and reads back the data of the children in insertion order. The block must
    // match the controls field by field (kind, and a text's capacity equal to the input
    // line's maximum length); a mismatch is a programming error and throws logic_error.
    void setData(const DataBlock& block);
    void getData(const DataBlock& block) const;

    // Which group is executing modally right now; the phase of event routing.
    enum class Phase : std::uint8_t { Focused, PreProcess, PostProcess };
    Phase phase = Phase::Focused;

protected:
    // Draws the group's own background under the children (nothing by default).
    virtual void drawBackground(Canvas& canvas);

private:
    View* attach(View* view); // inserts without a unique_ptr (execView's borrowed views)

    std::vector<View*> children_; // z-order, back to front
    std::vector<View*> order_;    // insertion order
};

} // namespace tv
