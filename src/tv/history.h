// Histories of entered texts, kept per history number, and the button that drops one down
// beside an input line.
#pragma once

#include "tv/view.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

class InputLine;

// The texts entered before, per history number; the application holds one.
class HistoryStore {
public:
    explicit HistoryStore(std::size_t maxPerList = 20) : maxPerList_(maxPerList) {}

    // Adds a text as the newest of its list; an equal older one is dropped, blank texts
    // are ignored, and the oldest goes when the list is full.
    void add(std::uint8_t id, std::string_view text);
    // Newest first.
    std::vector<std::string> entries(std::uint8_t id) const;
    std::size_t count(std::uint8_t id) const;
    void clear() { lists_.clear(); }

private:
    std::size_t maxPerList_;
    std::map<std::uint8_t, std::vector<std::string>> lists_; // oldest first
};

// The ▐↓▌ button: a click, or Down while its input line has the focus, drops the list
// down; the chosen text goes into the input line. It records the input line's text in
// the application's store when the dialog broadcasts cmRecordHistory (buttons do as they
// are pressed).
class HistoryButton : public View {
public:
    HistoryButton(const Rect& bounds, InputLine* link, std::uint8_t historyId);

    InputLine* link;
    std::uint8_t historyId;

    void draw(Canvas& canvas) override;
    void handleEvent(Event& event) override;
    // Shows the list modally below the input line; true when a text was chosen.
    bool dropDown();

private:
    HistoryStore* store() const;
};

// Bounds of the drop-down list for an input line at `line` (in the desktop's
// coordinates), `entries` texts long, kept inside a desktop of the given size.
Rect historyListBounds(const Rect& line, int entries, Point desktopSize);

} // namespace tv
